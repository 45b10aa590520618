/*
 * Plays random input against the game and stops at the first broken rule, leaving a script that
 * replays the failing launch. Monkey::run repeats launches until the event budget is spent;
 * randomEvent turns draws from one seeded generator into script lines, and send records, plays and
 * checks them one at a time. A failed check stores its reason in fault_ and returns false, which
 * the callers pass up until fault writes the script and picks the exit status. Now and then, and
 * at the end of a launch the game has not ended itself, reachesHome tests that the player can
 * still get out.
 */
#include "app/Monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <variant>

#include "app/Demo.h"
#include "app/StateDump.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/SettingsStore.h"

namespace felquist::runner {
namespace fs = std::filesystem;
namespace {

constexpr unsigned long long kLaunchEvents = 2000;         // keeps a reproducing script short
// A full launch of 2000 events gets about five of these checks on average, besides the one at its
// end.
constexpr double kStuckCheckChance = 1.0 / 400.0;          // per event
constexpr int kStuckCheckSteps = 40;                       // back presses, taps and waits
constexpr unsigned long long kInputOffLimit = 10ULL * 60;  // frames
constexpr double kPreludeChance = 0.5;                     // per launch, when there is a prelude

// The design space of the running application, where the monkey's points lie.
fq::Size design() {
    return fq::Director::getInstance()->getWinSize();
}

bool contains(const std::vector<std::string>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// One decimal is kept, and the game is played from this text too, so a replayed script hits the
// very same points.
std::string point(float x, float y) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.1f %.1f", static_cast<double>(x), static_cast<double>(y));
    return buf;
}

// The screen class at z 0 of the running scene, or "" when there is none.
std::string runningScreen() {
    const Json cls = screenClass(fq::Director::getInstance()->getRunningScene());
    return cls.is_string() ? cls.get<std::string>() : std::string();
}

// The first node of class `cls` in the running scene, visible all the way up.
const fq::Node* findVisible(const fq::Node* node, std::string_view cls) {
    if (!node || !node->isVisible()) return nullptr;
    if (cls == node->className()) return node;
    for (const fq::Node* child : node->getChildren()) {
        if (const fq::Node* found = findVisible(child, cls)) return found;
    }
    return nullptr;
}

fq::Rect worldBox(const fq::Node& node) {
    const fq::Size size = node.getContentSize();
    return node.nodeToWorldTransform().applyRect({0, 0, size.width, size.height});
}

// A shown sprite of `image` (visible all the way up, not shrunk to nothing).
const fq::Sprite* findPicture(const fq::Node* node, std::string_view image) {
    // The search starts at the children, so node itself is not tested, and it must not be null. A
    // match smaller than one unit either way is passed over, but its own children are still
    // searched.
    for (const fq::Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        if (const auto* sprite = dynamic_cast<const fq::Sprite*>(child); sprite && sprite->getFileName() == image) {
            const fq::Rect box = worldBox(*sprite);
            if (box.size.width >= 1.0f && box.size.height >= 1.0f) return sprite;
        }
        if (const fq::Sprite* found = findPicture(child, image)) return found;
    }
    return nullptr;
}

// Visible, not transparent pictures smaller than half the screen (backgrounds are hit
// by the random taps anyway), clipped to the screen.
void collectTargets(const fq::Node* node, int parentAlpha, std::vector<fq::Rect>& out) {
    for (const fq::Node* child : node->getChildren()) {
        if (!child->isVisible()) continue;
        // Opacity multiplies down the tree: 128 under a parent at 128 gives 128 * 128 / 255 = 64.
        // Under a fully transparent parent it stays 0, so nothing below one is collected.
        const int alpha = child->getOpacity() * parentAlpha / 255;
        const fq::NodeKind kind = child->kind();
        if (alpha > 0 && (kind == fq::NodeKind::Sprite || kind == fq::NodeKind::ProgressBar)) {
            const fq::Rect box = worldBox(*child);
            const float x0 = std::max(box.minX(), 0.0f), x1 = std::min(box.maxX(), design().width);
            const float y0 = std::max(box.minY(), 0.0f), y1 = std::min(box.maxY(), design().height);
            const float area = (x1 - x0) * (y1 - y0);
            // A box outside the screen gives a negative side after clipping. The sides are tested
            // by themselves because two negative ones would multiply to a positive area.
            if (x1 - x0 >= 2.0f && y1 - y0 >= 2.0f && area < 0.5f * design().width * design().height) {
                out.push_back({x0, y0, x1 - x0, y1 - y0});
            }
        }
        collectTargets(child, alpha, out);
    }
}

class Monkey {
public:
    // Options, rules, the factory and the error stream are kept by reference, so they must outlive
    // the object. Without a seed the generator starts from 1, the same value the reports print.
    Monkey(const Options& options, const MonkeyRules& rules, const AppFactory& makeApp, std::ostream& err)
        : options_(options), rules_(rules), makeApp_(makeApp), err_(err), rng_(options.seed.value_or(1)) {
        for (const std::string& text : rules.preludes) {
            std::vector<std::string>& lines = preludes_.emplace_back();
            std::istringstream prelude(text);
            for (std::string line; std::getline(prelude, line);) {
                const std::size_t start = line.find_first_not_of(" \t");
                if (start == std::string::npos || line[start] == '#') continue;
                if (line.compare(start, 4, "dump") == 0 || line.compare(start, 4, "shot") == 0) continue;
                lines.push_back(line);
            }
            // launch() picks a line count from 1 to the size, so a prelude without lines must not
            // stay in the list.
            if (lines.empty()) preludes_.pop_back();
        }
    }

    // Spends the event budget over as many launches as it takes: 5000 events make three launches
    // of 2000, 2000 and 1000, or more when the game ends itself early. A budget of 0 launches
    // nothing and returns 0.
    int run(MonkeyReport& report) {
        while (report.events < options_.monkeyEvents) {
            if (const int status = launch(report); status != 0) return status;
            // A prelude can break a rule before the first event; launch() returns 0 then and
            // leaves the reason in fault_.
            if (!fault_.empty()) return fault(report);
            const unsigned long long end = std::min(options_.monkeyEvents, report.events + kLaunchEvents);
            while (report.events < end && !ended()) {
                ++report.events;
                if (!randomEvent()) return fault(report);
                if (!ended() && chance(kStuckCheckChance)) {
                    ++report.stuckChecks;
                    if (!reachesHome()) return fault(report);
                }
            }
            if (!ended()) {
                ++report.stuckChecks;
                if (!reachesHome()) return fault(report);
            }
            // Reached by launches without a fault; fault() adds the frames of a failing one
            // itself, so none is counted twice.
            report.frames += run_->frames();
        }
        report.screensSeen.assign(seen_.begin(), seen_.end());
        return 0;
    }

private:
    // ------------------------------------------------------------ launches and lines

    int launch(MonkeyReport& report) {
        run_.reset();  // the previous launch puts the process back first
        // The lines belong to one launch, since the script that replays a fault starts from a
        // fresh launch. seen_ is kept, as the report covers the whole run.
        lines_.clear();
        inputOffSince_.reset();
        rateWritten_ = false;
        ++report.launches;
        run_ = std::make_unique<ScriptRun>("monkey", options_);
        if (const int status = run_->launch(makeApp_, err_); status != 0) return status;
        if (!preludes_.empty() && chance(kPreludeChance)) {
            const int which = between(0, static_cast<int>(preludes_.size()) - 1);
            const auto& lines = preludes_[static_cast<std::size_t>(which)];
            // The first prelude stops after a random number of lines, which leaves the game
            // anywhere along it; the others play through to their last line.
            const int stop = which == 0 ? between(1, static_cast<int>(lines.size())) : static_cast<int>(lines.size());
            for (int i = 0; i < stop && !ended(); ++i) {
                if (!send(lines[static_cast<std::size_t>(i)])) return 0;  // the caller sees the fault
            }
        } else if (!rules_.progressKey.empty() && rules_.progressMax > 0 && chance(0.7)) {
            // With preludes present this runs in 0.5 * 0.7 = 35% of launches. A failed send needs
            // no test here, because run() looks at fault_ next.
            send("set int " + rules_.progressKey + " " + std::to_string(between(1, rules_.progressMax)));
        }
        return 0;
    }

    // Plays one line, records it and checks the game; false on a fault.
    bool send(const std::string& line) {
        if (!fault_.empty()) return false;
        // Recorded before it is played, so the line that brings a fault is the last one in the
        // script.
        lines_.push_back(line);
        std::ostringstream err;
        const int status = run_->play(line, err);
        if (status != 0) {
            std::string message = err.str();
            while (!message.empty() && message.back() == '\n') message.pop_back();
            fault_ = status == kExitMissingAsset ? message : "the runner refused a line: " + message;
            assetFault_ = status == kExitMissingAsset;
            return false;
        }
        return check();
    }

    // Stops at the first line that fails. The whole list is built before the first line is played,
    // left to right, so the draws inside it happen in a fixed order and do not depend on what the
    // lines do to the game.
    bool sendAll(std::initializer_list<std::string> lines) {
        for (const std::string& line : lines) {
            if (!send(line)) return false;
        }
        return true;
    }

    static bool ended() { return fq::Director::getInstance()->hasEnded(); }

    // ------------------------------------------------------------ checks

    bool check() {
        if (ended()) return true;
        const std::string screen = runningScreen();
        seen_.insert(screen);
        if (!contains(rules_.screens, screen)) {
            return failWith("the running scene holds " +
                            (screen.empty() ? std::string("no screen") : "\"" + screen + "\"") +
                            ", not a known screen");
        }
        if (!fq::Director::getInstance()->getEventDispatcher()->isEnabled()) {
            // Remembers the frame at which input was first found off. Found off at frame 100, it
            // becomes a fault at the first check past frame 700; a check that finds input on
            // starts the count afresh.
            if (!inputOffSince_) inputOffSince_ = run_->frames();
            if (run_->frames() - *inputOffSince_ > kInputOffLimit) {
                return failWith("input has been switched off for more than " + std::to_string(kInputOffLimit / 60) +
                                " s on " + screen);
            }
        } else {
            inputOffSince_.reset();
        }
        return checkStore();
    }

    // Two passes are needed. The first judges the entries present, so host keys and the int keys
    // may be absent; the second requires the keys of boolKeys to exist, which a walk over the
    // entries cannot show.
    bool checkStore() {
        const fq::SettingsStore& store = fq::SettingsStore::shared();
        for (const fq::SettingsStore::Entry& e : store.entries()) {
            const bool isBool = std::holds_alternative<bool>(e.value);
            if ((contains(rules_.boolKeys, e.key) || contains(rules_.hostBoolKeys, e.key)) && !isBool) {
                return failWith("the stored key \"" + e.key + "\" is no longer a bool");
            }
            for (const MonkeyRules::IntKey& range : rules_.intKeys) {
                if (e.key != range.key) continue;
                const int* n = std::get_if<int>(&e.value);
                if (!n) return failWith("the stored key \"" + e.key + "\" is no longer an int");
                if (*n < range.lo || *n > range.hi) {
                    return failWith("the stored key \"" + e.key + "\" holds " + std::to_string(*n) + ", outside " +
                                    std::to_string(range.lo) + " to " + std::to_string(range.hi));
                }
            }
            if (e.key == rules_.hostRateKey) {
                const float* f = std::get_if<float>(&e.value);
                // Written as a negated range so that NaN, which fails both comparisons, is a fault
                // as well.
                if (!f || !(*f > 0.0f && *f <= 1.0f)) return failWith("the stored key \"" + e.key + "\" left (0, 1]");
            }
        }
        for (const std::string& key : rules_.boolKeys) {
            if (!store.has(key)) return failWith("the stored key \"" + key + "\" is gone");
        }
        return true;
    }

    // Returns false so that a check can record its reason and give up in one statement. send()
    // plays nothing more once a reason is set.
    bool failWith(std::string why) {
        fault_ = std::move(why);
        return false;
    }

    // Back presses, the exit popup's way out and waits for the loading screen must
    // bring the game to a home screen (or end it) within kStuckCheckSteps steps.
    bool reachesHome() {
        if (!send("# stuck check")) return false;
        for (int step = 0; step < kStuckCheckSteps; ++step) {
            if (ended() || contains(rules_.homeScreens, runningScreen())) return true;
            // Looked up again at each step, since the lines played change the tree. The ways out
            // are tried in the order of the list, and back is pressed just when neither one of
            // them nor the loading screen shows.
            const fq::Node* scene = fq::Director::getInstance()->getRunningScene();
            const fq::Sprite* leave = nullptr;
            for (const std::string& picture : rules_.waysOut) {
                if ((leave = findPicture(scene, picture))) break;
            }
            bool ok = true;
            if (leave) {
                const fq::Rect box = worldBox(*leave);
                ok = sendAll(
                    {"tap " + point(box.minX() + box.size.width / 2, box.minY() + box.size.height / 2), "wait 0.5"});
            } else if (!rules_.loadingScreen.empty() && findVisible(scene, rules_.loadingScreen)) {
                ok = send("wait 1");
            } else {
                ok = sendAll({"back", "wait 0.5"});
            }
            if (!ok) return false;
        }
        // The loop looks before each step, so the result of the last step still has to be looked
        // at.
        if (ended() || contains(rules_.homeScreens, runningScreen())) return true;
        return failWith("stuck on " + runningScreen() + ": " + std::to_string(kStuckCheckSteps) +
                        " back presses, taps on the ways out and waits did not reach the map or the title");
    }

    // ------------------------------------------------------------ random events

    // The draws are mapped here rather than by <random>'s distributions, whose mappings differ
    // between standard libraries (libc++ on the web and Android): a seed replays the same run
    // everywhere. The mappings are the ones the desktop's libstdc++ uses, so its runs are as before.
    double unitDouble() {  // [0, 1) from two draws
        // The first draw gives the low 32 bits and the second the high ones of a number divided by
        // 2^64: low 0 and high 2^31 give 0.5. The largest draws round up to exactly 1, hence the
        // step back below it.
        const double low = static_cast<double>(rng_()), high = static_cast<double>(rng_());
        const double r = (low + high * 4294967296.0) / 18446744073709551616.0;
        return r < 1.0 ? r : std::nextafter(1.0, 0.0);
    }
    float unitFloat() {  // [0, 1) from one draw
        // A float holds 24 significant bits, so draws near 2^32 round up to it and would give 1.
        const float r = static_cast<float>(rng_()) / 4294967296.0f;
        return r < 1.0f ? r : std::nextafter(1.0f, 0.0f);
    }
    bool chance(double p) { return unitDouble() < p; }
    // Uniform in [lo, hi] by multiply and shift, redrawing the few low products that would bias it.
    int between(int lo, int hi) {
        // Needs lo <= hi, so callers must rule out an empty list. For 0 to 5 the range is 6, and
        // the draw 0x90000000 gives the product 0x360000000, whose high half, 3, is the result.
        // The subtraction is done in 64 bits because hi - lo can overflow an int.
        const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
        if (range > 0xffffffffULL) return lo + static_cast<int>(rng_());
        const auto range32 = static_cast<std::uint32_t>(range);
        std::uint64_t product = static_cast<std::uint64_t>(rng_()) * range32;
        if (static_cast<std::uint32_t>(product) < range32) {
            // This is 2^32 mod range, 4 for a range of 6: products whose low half is below it are
            // redrawn, which leaves each result the same number of draws. The division is put off
            // until a low half under the range makes it necessary.
            const std::uint32_t threshold = (0u - range32) % range32;
            while (static_cast<std::uint32_t>(product) < threshold)
                product = static_cast<std::uint64_t>(rng_()) * range32;
        }
        return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(product >> 32));
    }
    float uniform(float lo, float hi) { return unitFloat() * (hi - lo) + lo; }
    // Index i with probability weights[i] / sum.
    template <std::size_t N>
    int weighted(const double (&weights)[N]) {
        double sum = 0;
        for (double w : weights) sum += w;
        const double p = unitDouble();
        double cumulative = 0;
        // The loop stops short of the last index, which takes what remains, so rounding in the
        // running sum cannot leave p without an answer.
        for (std::size_t i = 0; i + 1 < N; ++i) {
            cumulative += weights[i] / sum;
            if (p <= cumulative) return static_cast<int>(i);
        }
        return static_cast<int>(N - 1);
    }

    // A visible picture's box, or the whole screen when there is none (or now and then).
    fq::Rect aimBox() {
        std::vector<fq::Rect> targets;
        collectTargets(fq::Director::getInstance()->getRunningScene(), 255, targets);
        if (targets.empty() || chance(0.1)) return {0, 0, design().width, design().height};
        return targets[static_cast<std::size_t>(between(0, static_cast<int>(targets.size()) - 1))];
    }
    // A point on a visible picture (its centre or anywhere in it), else anywhere.
    fq::Vec2 aim() {
        const fq::Rect box = aimBox();
        if (chance(0.5)) return {box.minX() + box.size.width / 2, box.minY() + box.size.height / 2};
        return inside(box);
    }
    fq::Vec2 inside(const fq::Rect& box) { return {uniform(box.minX(), box.maxX()), uniform(box.minY(), box.maxY())}; }
    fq::Vec2 anywhere() { return {uniform(0.0f, design().width), uniform(0.0f, design().height)}; }

    std::string pause() {
        const double r = uniform(0.0f, 1.0f);
        // Short gaps dominate: 60% are 0 to 5 frames, 30% are 6 to 30 and 10% are 31 to 120, so a
        // draw of 0.75 falls in the middle group.
        const int frames = r < 0.6 ? between(0, 5) : r < 0.9 ? between(6, 30) : between(31, 120);
        return "frames " + std::to_string(frames);
    }

    bool randomEvent() {
        const bool onTitle = runningScreen() == rules_.titleScreen;
        // Weights: aimed tap, random tap, drag, multi-finger, cancelled touch, wait,
        // back, background, host key, scrub. Back ends the game on the title: rarer there.
        const double weights[] = {42, 8, 14, 5, 3, 8, onTitle ? 0.5 : 6, 2, 4, 8};
        // The cases follow the order of the weights. Off the title they add up to 100, so a draw
        // of 0.45 passes 0.42 and stops at 0.50, case 1; on the title back drops to 0.5 of 94.5,
        // about one event in 190.
        switch (weighted(weights)) {
            case 0: {
                const fq::Vec2 p = aim();
                return sendAll({"tap " + point(p.x, p.y), pause()});
            }
            case 1: {
                const fq::Vec2 p = anywhere();
                return sendAll({"tap " + point(p.x, p.y), pause()});
            }
            case 2: {
                const fq::Vec2 from = aim();
                const fq::Vec2 to = chance(0.6) ? aim() : anywhere();
                return sendAll(
                    {"drag " + point(from.x, from.y) + " " + point(to.x, to.y) + " " + std::to_string(between(2, 30)),
                     pause()});
            }
            case 3:
                return multiTouch();
            case 4: {
                const fq::Vec2 p = aim();
                const fq::Vec2 q = anywhere();
                return sendAll({"down " + point(p.x, p.y), "move " + point((p.x + q.x) / 2, (p.y + q.y) / 2),
                                "cancel " + point(q.x, q.y), pause()});
            }
            case 5: {
                char buf[32];
                std::snprintf(buf, sizeof buf, "wait %.2f", static_cast<double>(uniform(0.0f, 2.0f)));
                return send(buf);
            }
            case 6:
                return sendAll({"back", pause()});
            case 7:
                return sendAll({"background", pause(), "foreground", pause()});
            case 8:
                return hostKey();
            default:
                return scrub();
        }
    }

    // A finger put down on one picture and rubbed to and fro over another, as a child
    // washes, wipes or spreads: what a tool's work needs and a straight drag rarely gives.
    bool scrub() {
        const fq::Vec2 from = aim();
        // Chosen before the finger goes down and then kept, so the rubbing stays in one place even
        // if the picture moves.
        const fq::Rect over = aimBox();
        if (!send("down " + point(from.x, from.y))) return false;
        const int moves = between(10, 80);
        fq::Vec2 at = from;
        for (int m = 0; m < moves; ++m) {
            at = inside(over);
            if (!send("move " + point(at.x, at.y))) return false;
        }
        return sendAll({"up " + point(at.x, at.y), pause()});
    }

    // Two or three fingers: down together, a few moves, then up.
    bool multiTouch() {
        const int fingers = between(2, 3);
        std::vector<fq::Vec2> at;
        at.reserve(static_cast<std::size_t>(fingers));
        for (int i = 0; i < fingers; ++i) at.push_back(aim());
        // Writes the points in the order of at, so a finger keeps its place from line to line: two
        // fingers give "down x1 y1 x2 y2".
        auto line = [&](const char* verb) {
            std::string s = verb;
            for (const fq::Vec2& p : at) {
                s += ' ';
                s += point(p.x, p.y);
            }
            return s;
        };
        if (!send(line("down"))) return false;
        const int moves = between(0, 6);
        for (int m = 0; m < moves; ++m) {
            for (fq::Vec2& p : at) {
                p.x = std::clamp(p.x + uniform(-40.0f, 40.0f), 0.0f, design().width);
                p.y = std::clamp(p.y + uniform(-40.0f, 40.0f), 0.0f, design().height);
            }
            if (!send(line("move"))) return false;
        }
        return sendAll({line("up"), pause()});
    }

    bool hostKey() {
        const std::size_t bools = rules_.hostBoolKeys.size();
        const bool rate = !rules_.hostRateKey.empty();
        if (bools == 0 && !rate) return send(pause());
        // The rate is one more choice after the bools: with three of them, 0 to 2 pick a bool and
        // 3 writes the rate.
        const int which = between(0, static_cast<int>(bools + (rate ? 1 : 0)) - 1);
        if (static_cast<std::size_t>(which) < bools) {
            const std::string& key = rules_.hostBoolKeys[static_cast<std::size_t>(which)];
            const bool on = chance(0.5);
            // A host never switches the squeeze on before it has written its rate.
            if (on && key == rules_.hostRateSwitch && !rateWritten_ && !writeRate()) return false;
            return send("set bool " + key + (on ? " true" : " false"));
        }
        return writeRate();
    }

    bool writeRate() {
        char buf[32];
        // (0, 1]: never 0, sometimes exactly 1.
        const double value = chance(0.2) ? 1.0 : std::max(0.01, static_cast<double>(uniform(0.0f, 1.0f)));
        // Two decimals are why the floor is 0.01: a smaller value could print as 0.00, outside the
        // range checkStore() accepts.
        std::snprintf(buf, sizeof buf, " %.2f", value);
        rateWritten_ = true;
        return send("set float " + rules_.hostRateKey + buf);
    }

    // ------------------------------------------------------------ the fault

    int fault(MonkeyReport& report) {
        report.fault = fault_;
        report.frames += run_ ? run_->frames() : 0;
        report.screensSeen.assign(seen_.begin(), seen_.end());
        const fs::path dir = options_.out.empty() ? fs::path(".") : fs::path(options_.out);
        const std::string seed = std::to_string(options_.seed.value_or(1));
        const fs::path path = dir / ("monkey-" + seed + ".script");
        std::ostringstream text;
        text << "# Written by the monkey (seed " << seed << ", event " << report.events << " of "
             << options_.monkeyEvents << ", launch " << report.launches << ").\n"
             << "# Fault: " << fault_ << "\n"
             << "# Reproduce: felquist --headless --script " << path.filename().string() << " --seed " << seed
             << (options_.strictAssets ? " --strict-assets" : "") << "\n";
        // The lines replay as plain text, so the script needs none of the monkey's draws; the dump
        // added after them records the state it ends in.
        for (const std::string& line : lines_) text << line << "\n";
        text << "dump monkey-" << seed << ".json\n";
        std::string error;
        const bool written = fq::writeFileAtomic(path.string(), text.str(), error);
        if (written) report.scriptPath = path.string();
        err_ << "monkey: seed " << seed << ", event " << report.events << ": " << fault_ << "\n";
        if (written) {
            err_ << "monkey: the reproducing script is " << path.string() << "\n";
        } else {
            err_ << "monkey: cannot write the reproducing script: " << error << "\n";
        }
        return assetFault_ ? kExitMissingAsset : kExitMonkeyFault;
    }

    const Options& options_;
    const MonkeyRules& rules_;
    const AppFactory& makeApp_;
    std::ostream& err_;
    // One stream feeds every choice, so adding, dropping or reordering a draw changes what a given
    // seed plays from there on.
    std::mt19937 rng_;
    std::unique_ptr<ScriptRun> run_;
    std::vector<std::string> lines_;  // of the current launch
    std::vector<std::vector<std::string>> preludes_;
    // A frame number of the current launch, so launch() has to clear it.
    std::optional<unsigned long long> inputOffSince_;
    std::set<std::string> seen_;
    std::string fault_;
    bool assetFault_ = false;
    bool rateWritten_ = false;  // in this launch's store
};

}  // namespace

MonkeyRules gameMonkeyRules() {
    MonkeyRules rules;
    // Every screen class of the game, built or coming.
    rules.screens = {"MRN_main_Screen", "MRN_level_Screen", "MRN_level_1",     "MRN_level_2",
                     "MRN_level_3",     "MRN_level_4",      "MRN_level_5",     "PKD_PlayArea",
                     "PKD_DoneScreen",  "WHL_level_Screen", "WHL_level_1",     "WHL_level_2",
                     "WHL_level_3",     "WHL_level_4",      "WHL_bus_Dressup", "WHL_setting_penal"};
    rules.homeScreens = {"MRN_main_Screen", "MRN_level_Screen"};
    rules.titleScreen = "MRN_main_Screen";
    rules.waysOut = {"exit_yes.png", "close_decoration.png"};
    rules.loadingScreen = "LoadingScreen";
    rules.progressKey = "Total_Level";
    // Must agree with the range in intKeys below: launch() stores values up to this, and
    // checkStore() faults one outside that range.
    rules.progressMax = 9;
    rules.boolKeys = {"BOOL_coins", "rectads"};
    rules.intKeys = {{"Total_Level", 1, 9}};
    rules.hostBoolKeys = {"isMoreShow", "viewScale", "banner_pos_top"};
    rules.hostRateKey = "scaleRate";
    rules.hostRateSwitch = "viewScale";
    // The whole morning washes bus 1; the level select's strip leads to the others,
    // and the morning's bus wash, from the map, to the bus dress-up.
    const std::string morning(demoScript());
    // The pieces are joined end to end, so each must finish with a newline or two commands would
    // run together on one line.
    const std::string toBusWash = "set int Total_Level 7\nwait 3\ntap 678 202\nwait 1\ntap 666 288\nwait 1\n";
    const std::string nextBus = "tap 955 375\nwait 1\n";
    const std::string chooseBus = "tap 538 300\nwait 1.5\n";
    // The order matters: launch() cuts just the first prelude short, and these others have to play
    // whole to reach their bus. One, two or three uses of nextBus tell them apart.
    rules.preludes = {morning, toBusWash + nextBus + chooseBus, toBusWash + nextBus + nextBus + chooseBus,
                      toBusWash + nextBus + nextBus + nextBus + chooseBus};
    // The rest of the morning from this comment on is played after the shortcut. Without the
    // marker in the script there is just no such prelude.
    if (const std::size_t wash = morning.find("# The bus wash, activity 7"); wash != std::string::npos) {
        rules.preludes.push_back(toBusWash + morning.substr(wash));
    }
    return rules;
}

int runMonkey(const Options& options, const MonkeyRules& rules, std::ostream& out, std::ostream& err,
              const AppFactory& makeApp, MonkeyReport* report) {
    MonkeyReport local;
    MonkeyReport& r = report ? *report : local;
    // Clearing the report first lets a caller pass one that was used before.
    r = MonkeyReport{};
    int status = 0;
    {
        Monkey monkey(options, rules, makeApp, err);
        status = monkey.run(r);
    }  // the last launch ends here, putting the process back
    out << "monkey: seed " << options.seed.value_or(1) << ": " << r.events << " events, " << r.frames << " frames, "
        << r.launches << " launches, " << r.stuckChecks << " stuck checks, "
        << (r.fault.empty() ? std::string("no fault") : "fault: " + r.fault) << "; screens:";
    for (const std::string& screen : r.screensSeen) out << " " << screen;
    out << "\n";
    return status;
}

}  // namespace felquist::runner
