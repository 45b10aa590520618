/*
 * Plays a text script against an application on the headless platform and turns the first failure
 * into an exit status. A script's text is cut into lines, each line into a command word and
 * arguments, and the command then queues input, steps frames, changes settings or writes an output
 * file. A line that cannot be done throws, and the throw is caught at the line's boundary and
 * becomes one message with the line's number. One object holds the process-wide state for the
 * length of the run, and the command player works on top of it, so a run must be launched before
 * lines are played. Time is a frame count, so waits, touches and keys are all expressed as frames
 * run.
 */
#include "app/ScenarioRunner.h"

#include <stdlib.h>

#include <cerrno>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <unordered_map>
#include <vector>

#include "app/StateDump.h"
#include "app/TempDir.h"
#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/audio/RecordingSound.h"
#include "engine/audio/SoundEngine.h"
#include "engine/backend/Platform.h"
#include "engine/backend/gles/EglOffscreen.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/NumberText.h"
#include "engine/base/Random.h"
#include "engine/base/RecordClock.h"
#include "engine/base/SafeFile.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/host/HostBridge.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/Offscreen.h"
#include "engine/platform/sdl/SdlSound.h"
#include "engine/scene/Layer.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/SettingsStore.h"
#include "game/shell/GameState.h"

namespace felquist::runner {
namespace fs = std::filesystem;
namespace {

// 4u << 20 is 4,194,304 bytes. The messages print the limit shifted back by 20, so it has to stay
// a whole number of MiB to be shown correctly.
constexpr std::size_t kMaxScriptBytes = 4u << 20;
constexpr std::size_t kMaxLineBytes = 4096;
constexpr unsigned long long kMaxFramesPerCommand = 10'000'000;
// The ceiling for a whole run, also when Options::frameLimit asks for more. At 60 frames a second
// it is about 19 days of virtual time.
constexpr unsigned long long kMaxFramesPerRun = 100'000'000;
constexpr std::size_t kMaxTouches = 10;
constexpr double kMaxCoordinate = 1e6;
constexpr long long kMaxDragMoves = 10'000;
constexpr int kDefaultDragMoves = 20;

// The mixer strict runs decode sounds with, opened once for the process and never closed
// (closing waits for the silent device's thread; the exit ends it), and what it said of
// each file's bytes, so runs after the first decode nothing they have seen.
struct SoundDecoding {
    static SoundDecoding& shared() {
        // Allocated and not deleted on purpose: a plain static object would be destroyed at exit,
        // and the mixer closed with it.
        static SoundDecoding* decoding = new SoundDecoding;
        return *decoding;
    }

    std::string check(bool music, const std::vector<unsigned char>& bytes) {
        constexpr std::size_t kMaxRemembered = 64u << 20;
        // The key is one letter for the kind followed by the whole file, so the same bytes checked
        // as music and as an effect keep separate verdicts, and two different files cannot share
        // one.
        std::string key(1, music ? 'm' : 'e');
        key.append(bytes.begin(), bytes.end());
        if (const auto it = verdicts.find(key); it != verdicts.end()) return it->second;
        std::string verdict = decoder.check(music, bytes);
        // The memory is emptied as a whole rather than entry by entry. With 60 MiB remembered, a
        // new 5 MiB key would make 65, over the 64 allowed, so the map is cleared and the count
        // starts again at 5.
        if (remembered + key.size() > kMaxRemembered) {
            verdicts.clear();
            remembered = 0;
        }
        // Counted before the next line moves the key away, after which its size could no longer be
        // relied on.
        remembered += key.size();
        verdicts.emplace(std::move(key), verdict);
        return verdict;
    }

    fq::SdlSoundDecoder decoder;
    std::unordered_map<std::string, std::string> verdicts;  // by kind and bytes
    std::size_t remembered = 0;
};

// Thrown by a command that cannot be parsed or done; caught per line.
struct LineError {
    // Not derived from std::exception, so the handler in ScriptRun::play catches these and lets
    // other exceptions pass through.
    std::string reason;
};

[[noreturn]] void fail(std::string reason) {
    throw LineError{std::move(reason)};
}

std::string inQuotes(std::string_view s) {
    std::string quoted(1, '"');
    quoted.append(s);
    quoted += '"';
    return quoted;
}

double number(std::string_view token) {
    double v = 0;
    if (!fq::parseDouble(token, v)) fail("bad number " + inQuotes(token));
    return v;
}

long long wholeNumber(std::string_view token, long long lo, long long hi, const char* what) {
    const double v = number(token);
    // This also refuses a NaN, which is unequal to itself. An infinity equals its own floor and is
    // stopped by the range check below.
    if (v != std::floor(v)) fail(std::string(what) + " must be a whole number, not " + inQuotes(token));
    // Compared as doubles before the cast, because converting a double that does not fit the
    // integer type is undefined. The bounds callers pass are at most the int range, which a double
    // holds exactly.
    if (v < static_cast<double>(lo) || v > static_cast<double>(hi)) {
        fail(std::string(what) + " " + std::string(token) + " is outside " + std::to_string(lo) + " to " +
             std::to_string(hi));
    }
    return static_cast<long long>(v);
}

float coordinate(std::string_view token) {
    const double v = number(token);
    // The limit itself is allowed, with either sign. A float holds whole numbers exactly up to
    // 16,777,216, so whole coordinates within the limit survive the cast unchanged.
    if (std::fabs(v) > kMaxCoordinate) fail("coordinate " + std::string(token) + " is out of range");
    return static_cast<float>(v);
}

// The views point into the script line, so a Command must not outlive the text it was split from.
struct Command {
    std::string_view name;
    std::vector<std::string_view> args;
};

// Splits a line into words; empty name for a blank or comment line.
Command tokenize(std::string_view line) {
    if (line.size() > kMaxLineBytes) fail("line longer than " + std::to_string(kMaxLineBytes) + " bytes");
    // The comment is cut before the character check, so comments may hold any bytes, though they
    // count towards the line length. A '#' cuts inside a word too: "dump a#b" becomes "dump a".
    if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    // Scripts are split at '\n' only, so a file with CRLF line ends leaves one '\r' here. Without
    // this the check below would refuse each such line.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    for (char c : line) {
        const auto u = static_cast<unsigned char>(c);
        if (u != '\t' && (u < 0x20 || u > 0x7e)) fail("character outside printable ASCII");
    }
    Command cmd;
    std::size_t i = 0;
    // "tap 10 20" gives the name "tap" and the arguments "10" and "20". Trailing blanks leave i
    // equal to start, so they add no empty word.
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) {
            if (cmd.name.empty()) {
                cmd.name = line.substr(start, i - start);
            } else {
                cmd.args.push_back(line.substr(start, i - start));
            }
        }
    }
    return cmd;
}

// Both bounds are inclusive; equal bounds demand an exact count.
void arity(const Command& cmd, std::size_t min, std::size_t max, const char* use) {
    if (cmd.args.size() < min) fail("missing argument; usage: " + std::string(use));
    if (cmd.args.size() > max) fail("too many arguments; usage: " + std::string(use));
}

// The process-wide state a run takes over, reset on entry and put back on exit.
class Session {
public:
    explicit Session(const Options& options) {
        // Comes first so that nothing a previous user of the process left behind, captured log
        // lines included, shows up in this run.
        clearProcessState();
        fq::Log::setEcho(false);  // the log goes into dumps; stderr is for the run's own message
        fq::Log::setCapture(true);
        auto host = std::make_unique<fq::HostRecorder>();
        // Ownership moves to the bridge on the next line; this plain pointer stays for the dumps
        // and is valid while the bridge keeps the recorder.
        host_ = host.get();
        fq::HostBridge::setShared(std::move(host));
        fq::Random::seed(options.seed.value_or(1));
        std::string storePath = options.store;
        if (storePath.empty()) {
            tempStore_ = std::make_unique<TempDir>("felquist-store-");
            if (!tempStore_->path().empty()) storePath = (tempStore_->path() / "settings.json").string();
        }
        // Says only that there is a path to use: false when no store was named and no temporary
        // folder could be made. ScriptRun::launch checks it before it makes the application.
        storeOk_ = !storePath.empty();
        if (storeOk_) fq::SettingsStore::shared().open(storePath);
        fq::Assets::setRoot(options.assets.empty() ? defaultAssetDir() : options.assets);
        fq::Assets::setStrict(options.strictAssets);
        if (options.strictAssets) checkSoundsAsTheWindowWould();
    }
    // The director lets go of its scenes before the application is deleted, and the shared state
    // is cleared after both, so whatever they leave while going is cleared too. The temporary
    // folder's object is a member and goes after this body, when the store is already closed.
    ~Session() {
        fq::Director::getInstance()->reset();
        app_.reset();
        clearProcessState();
        fq::HostBridge::setShared(nullptr);
        fq::SoundEngine::setShared(nullptr);
        fq::Log::setCapture(false);
        fq::Log::setEcho(true);
        fq::Assets::setStrict(false);
        fq::RecordingSound::setSoundCheck({});
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool storeOk() const { return storeOk_; }
    const fq::HostRecorder* host() const { return host_; }
    // Takes ownership. A null is accepted here and reported by ScriptRun::launch.
    void adopt(fq::Application* app) { app_.reset(app); }
    fq::Application* app() const { return app_.get(); }

private:
    // Strict means what a window would say: each sound the game plays is decoded once by
    // the mixer the window plays through (an MP3 cut before its first frame looks like a
    // sound by its first bytes, and only the mixer refuses it).
    static void checkSoundsAsTheWindowWould() {
        SoundDecoding& decoding = SoundDecoding::shared();
        // Without a decoder the run goes on with the weaker check. The warning is logged after the
        // constructor has cleared the log and turned capture on, so it stays in the captured log.
        if (!decoding.decoder.ready()) {
            fq::Log::warn("strict assets: no sound decoder (%s); sounds are checked by their first bytes",
                          decoding.decoder.error().c_str());
            return;
        }
        // The reference held by the function stays good after this session ends, because the
        // shared decoder is not destroyed.
        fq::RecordingSound::setSoundCheck(
            [&decoding](bool music, const std::vector<unsigned char>& bytes) { return decoding.check(music, bytes); });
    }

    // Used on entry and on exit. The log and the list of missing files are cleared last, so that
    // what the earlier steps add to them goes as well.
    static void clearProcessState() {
        fq::Director::getInstance()->reset();
        felquist::resetGameState();
        fq::SettingsStore::shared().close();
        fq::Log::clearCaptured();
        fq::Assets::clearMissing();
    }

    std::unique_ptr<TempDir> tempStore_;
    std::unique_ptr<fq::Application> app_;
    fq::HostRecorder* host_ = nullptr;
    bool storeOk_ = false;
};

// Plays script commands against a launched application.
class Player {
public:
    // A frameLimit of 0 means the cap for a run, and a larger one is cut to it: 0 gives
    // 100,000,000, 500 stays 500, and 200,000,000 becomes 100,000,000.
    Player(fq::Application& app, ShotTargetMaker makeShots, const fq::HostRecorder* host, fs::path out,
           unsigned long long frameLimit)
        : app_(app),
          makeShots_(std::move(makeShots)),
          host_(host),
          out_(std::move(out)),
          frameLimit_(frameLimit == 0 ? kMaxFramesPerRun : std::min(frameLimit, kMaxFramesPerRun)) {
        // Recorded sounds and host calls carry the run's virtual time, which keeps
        // counting in the background while the director stands still.
        fq::RecordClock::set([this] { return static_cast<double>(frames_) * kFrameSeconds; });
    }
    // The clock's function reads this object's frame count, so it has to be removed before the
    // object goes.
    ~Player() { fq::RecordClock::set({}); }

    // Names are matched exactly, case included. Arguments are counted and parsed before a command
    // acts, so a line with a malformed argument sends no input and changes no setting.
    void execute(const Command& cmd) {
        const std::string_view n = cmd.name;
        if (n == "wait") return wait(cmd);
        if (n == "frames") {
            arity(cmd, 1, 1, "frames N");
            return runFrames(static_cast<unsigned long long>(
                wholeNumber(cmd.args[0], 0, static_cast<long long>(kMaxFramesPerCommand), "frame count")));
        }
        if (n == "down") return touches(cmd, fq::TouchPhase::Began, "down X Y [X2 Y2 ...]");
        if (n == "move") return touches(cmd, fq::TouchPhase::Moved, "move X Y [X2 Y2 ...]");
        if (n == "up") return touches(cmd, fq::TouchPhase::Ended, "up X Y [X2 Y2 ...]");
        if (n == "cancel") return touches(cmd, fq::TouchPhase::Cancelled, "cancel X Y [X2 Y2 ...]");
        if (n == "tap") return tap(cmd);
        if (n == "drag") return drag(cmd);
        if (n == "back") {
            arity(cmd, 0, 0, "back");
            return key(fq::KeyCode::Back);
        }
        if (n == "key") {
            arity(cmd, 1, 1, "key CODE");
            return key(static_cast<int>(wholeNumber(cmd.args[0], INT_MIN, INT_MAX, "key code")));
        }
        if (n == "set") return set(cmd);
        if (n == "background") {
            arity(cmd, 0, 0, "background");
            // Unlike input commands, a change to the background or back runs no frame. After the
            // application has ended the command is accepted and does nothing.
            if (!ended()) fq::Runtime::enterBackground(app_);
            return;
        }
        if (n == "foreground") {
            arity(cmd, 0, 0, "foreground");
            if (!ended()) fq::Runtime::enterForeground(app_);
            return;
        }
        if (n == "dump") return dump(cmd);
        if (n == "shot") return shot(cmd);
        fail("unknown command " + inQuotes(n));
    }

    unsigned long long frames() const { return frames_; }

private:
    static bool ended() { return fq::Director::getInstance()->hasEnded(); }
    static bool acceptsInput() { return !ended() && !fq::Runtime::inBackground(); }

    void runFrames(unsigned long long count) {
        // Written as a subtraction so that a large count cannot overflow a sum. With a limit of
        // 100 and 90 frames run, 10 are left, and a request for 11 is refused before its first
        // frame.
        if (count > frameLimit_ - std::min(frames_, frameLimit_)) {
            fail("the run would be longer than " + std::to_string(frameLimit_) + " frames");
        }
        fq::Director* director = fq::Director::getInstance();
        // The end is looked for before each frame, since a step may end the application; the
        // remaining frames are then dropped without an error.
        for (unsigned long long i = 0; i < count && !director->hasEnded(); ++i) {
            ++frames_;  // first, so what the frame records carries its own time
            fq::Runtime::step(static_cast<float>(kFrameSeconds));
        }
    }

    void wait(const Command& cmd) {
        arity(cmd, 1, 1, "wait S");
        const double seconds = number(cmd.args[0]);
        if (seconds < 0) fail("wait: time must not be negative (" + std::string(cmd.args[0]) + ")");
        // The small slack keeps 0.1 s at 6 frames despite 0.1 * 60 = 6.000000000000001.
        const double frames = std::max(0.0, std::ceil(seconds * 60.0 - 1e-6));
        // Checked while still a double, before the cast to an integer. Partial frames round up, so
        // 0.11 s is 6.6 and runs 7. 166,666 s makes 9,999,960 frames and passes; 166,667 s makes
        // 10,000,020 and is refused.
        if (frames > static_cast<double>(kMaxFramesPerCommand)) {
            fail("wait: " + std::string(cmd.args[0]) + " s is more than " + std::to_string(kMaxFramesPerCommand) +
                 " frames");
        }
        runFrames(static_cast<unsigned long long>(frames));
    }

    void sendTouches(fq::TouchPhase phase, const std::vector<fq::Vec2>& points) {
        if (acceptsInput()) {
            std::vector<std::pair<int, fq::Vec2>> list;
            // A touch's id is its place in the list, so a script must name its fingers in the same
            // order in down, move and up. A single pair always means id 0.
            for (std::size_t i = 0; i < points.size(); ++i) list.emplace_back(static_cast<int>(i), points[i]);
            fq::Director::getInstance()->getEventDispatcher()->queueTouches(phase, list);
        }
        runFrames(1);
    }

    void touches(const Command& cmd, fq::TouchPhase phase, const char* use) {
        if (cmd.args.empty()) fail("missing argument; usage: " + std::string(use));
        if (cmd.args.size() % 2 != 0) {
            fail("odd number of coordinates (" + std::to_string(cmd.args.size()) + "); usage: " + use);
        }
        if (cmd.args.size() / 2 > kMaxTouches) fail("more than " + std::to_string(kMaxTouches) + " touches");
        // The whole list is parsed before anything is queued, so a bad last coordinate does not
        // send the touches before it.
        std::vector<fq::Vec2> points;
        for (std::size_t i = 0; i < cmd.args.size(); i += 2) {
            points.push_back({coordinate(cmd.args[i]), coordinate(cmd.args[i + 1])});
        }
        sendTouches(phase, points);
    }

    void tap(const Command& cmd) {
        arity(cmd, 2, 2, "tap X Y");
        const fq::Vec2 p{coordinate(cmd.args[0]), coordinate(cmd.args[1])};
        // Press and release are sent in separate frames, so a tap takes two.
        sendTouches(fq::TouchPhase::Began, {p});
        sendTouches(fq::TouchPhase::Ended, {p});
    }

    // Takes N + 2 frames, 22 with the default of 20 moves: one for the press, one for each move
    // and one for the release.
    void drag(const Command& cmd) {
        arity(cmd, 4, 5, "drag X1 Y1 X2 Y2 [N]");
        const fq::Vec2 from{coordinate(cmd.args[0]), coordinate(cmd.args[1])};
        const fq::Vec2 to{coordinate(cmd.args[2]), coordinate(cmd.args[3])};
        const long long moves =
            cmd.args.size() == 5 ? wholeNumber(cmd.args[4], 1, kMaxDragMoves, "move count") : kDefaultDragMoves;
        sendTouches(fq::TouchPhase::Began, {from});
        for (long long i = 1; i <= moves; ++i) {
            // i starts at 1, so no move repeats the starting point. From x 0 to 100 in 4 moves the
            // points are 25, 50, 75 and 100.
            const float t = static_cast<float>(i) / static_cast<float>(moves);
            // The last move uses the target itself, so that float rounding cannot leave the drag a
            // little off the point where it is released.
            const fq::Vec2 p = i == moves ? to : from + (to - from) * t;
            sendTouches(fq::TouchPhase::Moved, {p});
        }
        sendTouches(fq::TouchPhase::Ended, {to});
    }

    void key(int code) {
        if (acceptsInput()) {
            fq::EventDispatcher* events = fq::Director::getInstance()->getEventDispatcher();
            // Press and release are queued together and fall into the same frame, unlike those of
            // a tap.
            events->queueKey(code, true);
            events->queueKey(code, false);
        }
        runFrames(1);
    }

    void set(const Command& cmd) {
        const char* use = "set bool|int|float KEY VALUE";
        // Checked before the argument count, so a misspelt type is named as such even when the
        // value is missing as well. A bare "set" falls through to the count check.
        if (!cmd.args.empty() && cmd.args[0] != "bool" && cmd.args[0] != "int" && cmd.args[0] != "float") {
            fail("unknown type " + inQuotes(cmd.args[0]) + " for set; usage: " + use);
        }
        arity(cmd, 3, 3, use);
        const std::string_view type = cmd.args[0];
        const std::string_view name = cmd.args[1];
        const std::string_view text = cmd.args[2];
        if (name.size() > fq::SettingsStore::kMaxKeyLength) {
            fail("key longer than " + std::to_string(fq::SettingsStore::kMaxKeyLength) + " bytes");
        }
        fq::SettingsStore& store = fq::SettingsStore::shared();
        if (type == "bool") {
            if (text != "true" && text != "false") fail("bad bool " + inQuotes(text) + " (true or false)");
            store.setBool(name, text == "true");
        } else if (type == "int") {
            store.setInt(name, static_cast<int>(wholeNumber(text, INT_MIN, INT_MAX, "int value")));
        } else {
            const double v = number(text);
            // Tested before the cast, because a double beyond the float range has no defined
            // conversion. An infinity is refused here too.
            if (std::fabs(v) > FLT_MAX) fail("float value " + std::string(text) + " is out of range");
            store.setFloat(name, static_cast<float>(v));
        }
        // The setters' outcome is not looked at above, so a refused key is found by asking for it
        // afterwards.
        if (!store.has(name)) fail("the store refused the key " + inQuotes(name));
        store.flush();  // a failed flush is the store's to log, as on a device
    }

    fs::path target(std::string_view given) const {
        fs::path p{std::string(given)};
        // With an output folder "out", "a/b.json" becomes "out/a/b.json"; an absolute path is used
        // as given.
        if (p.is_absolute() || out_.empty()) return p;
        return out_ / p;
    }

    static void makeParent(const fs::path& path) {
        const fs::path parent = path.parent_path();
        // A bare file name has no parent, and there is nothing to create.
        if (parent.empty()) return;
        std::error_code ec;
        fs::create_directories(parent, ec);
        // The error code is tested rather than the returned bool, which is also false when the
        // folder already exists.
        if (ec) fail("cannot create the folder " + inQuotes(parent.string()) + ": " + ec.message());
    }

    void dump(const Command& cmd) {
        arity(cmd, 1, 1, "dump PATH");
        const fs::path path = target(cmd.args[0]);
        makeParent(path);
        fq::SettingsStore::shared().finishWrite();  // a save in flight is settled, its log line in
        DumpSources sources;
        sources.frames = frames_;
        sources.host = host_;
        // Null when the shared engine is not a recording one, so the dump code has to expect a
        // missing source.
        sources.sound = dynamic_cast<const fq::RecordingSound*>(&fq::SoundEngine::shared());
        // The replace handler writes U+FFFD for bytes that are not valid UTF-8. The library's
        // default is to throw, and play does not catch that exception.
        const std::string text =
            dumpState(sources).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
        std::string error;
        if (!fq::writeFileAtomic(path.string(), text, error)) cannotWrite(path, error);
    }

    // Output files replace their target whole or not at all; what is refused, or fails,
    // leaves the target as it was.
    [[noreturn]] static void cannotWrite(const fs::path& path, const std::string& why) {
        fail("cannot write " + inQuotes(path.string()) + ": " + why);
    }

    void shot(const Command& cmd) {
        arity(cmd, 1, 1, "shot PATH");
        const fs::path path = target(cmd.args[0]);
        fq::Image image;
        if (!shots_ && !shotsUnavailable_) {
            // The size is taken from the director at the first shot, and later shots reuse the
            // same target.
            shots_ = makeShots_(fq::Director::getInstance()->getWinSize());
            shotsUnavailable_ = !shots_;  // tried once a run: it logged why
        }
        if (!shots_ || !shots_->shoot(fq::Director::getInstance()->getRunningScene(), image)) {
            fail("cannot render the frame (offscreen drawing is unavailable)");
        }
        // Done after rendering, so a frame that cannot be drawn leaves no new folder behind.
        makeParent(path);
        std::string error;
        if (!fq::writePng(path.string(), image, &error)) cannotWrite(path, error);
    }

    fq::Application& app_;
    ShotTargetMaker makeShots_;
    std::unique_ptr<fq::ImageTarget> shots_;  // made at the first shot
    bool shotsUnavailable_ = false;
    const fq::HostRecorder* host_;
    fs::path out_;
    // Always from 1 to kMaxFramesPerRun, as the constructor replaces 0 and trims larger values.
    unsigned long long frameLimit_;
    unsigned long long frames_ = 0;
};

// The runner's message for a file a strict run did not get.
std::string describeAssetProblem(const fq::Assets::Problem& problem) {
    // The order matters: undecodable files are told apart first, then those with a reason for the
    // failed read, and what remains is reported as lacking.
    if (problem.undecodable) return "the game loaded a file it cannot decode: \"" + problem.file + "\"";
    // A file that is there but cannot be read (too large, a folder, a link loop) says why.
    if (!problem.why.empty()) return "the game could not read \"" + problem.file + "\": " + problem.why;
    return "the game loaded a file the asset folder lacks: \"" + problem.file + "\"";
}

}  // namespace

// Only chooses; no target is opened until the returned function is called. Default and Sdl both
// lead to the software renderer.
ShotTargetMaker shotTargetMaker(Options::Renderer renderer) {
    // Shots are the software renderer's unless GL ES is asked for by name.
    if (renderer == Options::Renderer::Gles) {
        return [](fq::Size pixels) -> std::unique_ptr<fq::ImageTarget> { return fq::EglImageTarget::open(pixels); };
    }
    return [](fq::Size pixels) -> std::unique_ptr<fq::ImageTarget> { return fq::SoftwareImageTarget::open(pixels); };
}

// Member order is part of the design: the session is built first and destroyed last, so the
// player, which refers to the session's application and recorder, is gone before they are.
struct ScriptRun::Impl {
    explicit Impl(const Options& options) : session(options), platform(fq::headlessPlatform()) {}
    Session session;
    fq::Platform platform;
    std::unique_ptr<Player> player;
};

ScriptRun::ScriptRun(std::string name, const Options& options, ShotTargetMaker makeShots)
    : name_(std::move(name)), options_(options), makeShots_(std::move(makeShots)) {}
// Defined here, where Impl is complete, because the unique_ptr needs the full type to delete it.
ScriptRun::~ScriptRun() = default;

int ScriptRun::launch(const AppFactory& makeApp, std::ostream& err) {
    // Meant for one call per object: a second would build a new session before the old one is
    // destroyed, and the old one's destructor would then clear the state just set up. If launch
    // fails there is no player, so play must not be called.
    impl_ = std::make_unique<Impl>(options_);
    if (!impl_->session.storeOk()) {
        err << name_ << ": cannot create a temporary folder for the store\n";
        return 1;
    }
    // An empty factory and one that returns null end in the same message below.
    impl_->session.adopt(makeApp ? makeApp() : nullptr);
    if (!impl_->session.app() || !fq::Runtime::launch(*impl_->session.app(), impl_->platform)) {
        err << name_ << ": the application did not launch\n";
        return 1;
    }
    impl_->player =
        std::make_unique<Player>(*impl_->session.app(), makeShots_ ? makeShots_ : shotTargetMaker(options_.renderer),
                                 impl_->session.host(), fs::path(options_.out), options_.frameLimit);
    return 0;
}

int ScriptRun::play(std::string_view line, std::ostream& err) {
    // Counted before the line is looked at, so blank and comment lines count too and messages
    // match the script's own numbering from 1.
    ++lineNumber_;
    try {
        const Command cmd = tokenize(line);
        if (!cmd.name.empty()) impl_->player->execute(cmd);
    } catch (const LineError& e) {
        err << name_ << ":" << lineNumber_ << ": " << e.reason << "\n";
        return kExitBadInput;
    }
    // Strict assets: a file the game asked for and did not get fails the run.
    if (!fq::Assets::problems().empty()) {
        // Only the first problem is told. Launch does not look for problems itself, so one met
        // there is reported against the first line played, even a blank one.
        err << name_ << ":" << lineNumber_ << ": " << describeAssetProblem(fq::Assets::problems().front()) << "\n";
        return kExitMissingAsset;
    }
    return 0;
}

unsigned long long ScriptRun::frames() const {
    return impl_ && impl_->player ? impl_->player->frames() : 0;
}

int runScript(const std::string& name, std::string_view text, const Options& options, std::ostream& err,
              const AppFactory& makeApp) {
    // Checked here as well as in readScript, since the text may come straight from a caller.
    if (text.size() > kMaxScriptBytes) {
        err << name << ": the script is larger than " << (kMaxScriptBytes >> 20) << " MiB\n";
        return kExitBadInput;
    }
    ScriptRun run(name, options);
    if (const int status = run.launch(makeApp, err); status != 0) return status;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t nl = text.find('\n', pos);
        const std::size_t end = nl == std::string_view::npos ? text.size() : nl;
        const std::string_view line = text.substr(pos, end - pos);
        // Steps over the newline. "a\nb\n" and "a\nb" both give two lines; without a final newline
        // pos ends one past the size and the loop stops.
        pos = end + 1;
        // The first failing line ends the script, and the run's destructor puts the process state
        // back on this return as on the others.
        if (const int status = run.play(line, err); status != 0) return status;
    }
    return 0;
}

bool readScript(const std::string& path, std::string& text, std::ostream& err) {
    fq::ReadResult file = fq::readRegularFile(path, kMaxScriptBytes);
    if (file.status == fq::ReadStatus::TooBig) {
        err << path << ": the script is larger than " << (kMaxScriptBytes >> 20) << " MiB\n";
        return false;
    }
    if (file.status != fq::ReadStatus::Ok) {
        // A missing file gets the system's fixed text for ENOENT; other failures bring their own.
        // text is left untouched whenever false is returned.
        err << path << ": cannot read the script: "
            << (file.status == fq::ReadStatus::Missing ? std::string(std::strerror(ENOENT)) : file.error) << "\n";
        return false;
    }
    text = std::move(file.data);
    return true;
}

int runScenario(const Options& options, std::ostream& err, const AppFactory& makeApp) {
    std::string text;
    // An unreadable script fails before any process-wide state is taken over or an application
    // made.
    if (!readScript(options.script, text, err)) return kExitBadInput;
    return runScript(options.script, text, options, err, makeApp);
}

}  // namespace felquist::runner
