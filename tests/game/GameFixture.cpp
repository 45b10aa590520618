/*
 * Runs the game inside a test process and lets a test play it by hand. Each test gets its own
 * folder and settings file, and launching clears the game's global state before the application
 * starts. Input is only queued on the event dispatcher, so every gesture also steps the director
 * to have it handled. Results are then read back by searching the running scene's node tree and by
 * counting what the sound recorder logged.
 */
#include "GameFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/app/Runtime.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "game/Main.h"
#include "game/shell/GameState.h"

namespace felquist::test {

using namespace fq;

void GameTest::SetUp() {
    // The process id and the test name together keep test processes that run at the same time out
    // of each other's folder.
    folder_ =
        std::filesystem::temp_directory_path() / ("felquist-game-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    storePath_ = (folder_ / "settings.json").string();
    Log::setEcho(false);
    launch();
}

void GameTest::TearDown() {
    // The message is streamed only when the expectation fails, so front() is not reached on an
    // empty list.
    EXPECT_TRUE(Assets::missing().empty())
        << "the game loaded a file the asset pack lacks: " << Assets::missing().front();
    Director::getInstance()->reset();
    app_.reset();
    SettingsStore::shared().close();
    std::filesystem::remove_all(folder_);
}

void GameTest::launch() {
    Director::getInstance()->reset();
    felquist::resetGameState();
    Log::clearCaptured();
    Log::setCapture(true);
    Assets::setRoot(FELQUIST_ASSET_DIR);
    Assets::setStrict(true);
    Assets::clearMissing();
    // A fixed seed makes random picks repeat from launch to launch, so a test can rely on them.
    Random::seed(1);
    SettingsStore::shared().close();
    SettingsStore::shared().open(storePath_);
    HostBridge::setShared(std::make_unique<HostRecorder>());
    app_.reset(felquist::nativeEntryPoint());
    ASSERT_TRUE(Runtime::launch(*app_, platform_));
}

void GameTest::relaunch() {
    // Destroys the old application first; otherwise it would live on until launch() had already
    // created its successor.
    app_.reset();
    launch();
}

void GameTest::frames(int n) {
    for (int i = 0; i < n; ++i) Director::getInstance()->step(1.0f / 60.0f);
}

void GameTest::wait(float seconds) {
    // The small subtraction stops a product just above a whole number from costing an extra frame:
    // 0.5 s gives 29.999 and runs 30 frames, while 0.01 s gives 0.599 and still runs one.
    frames(static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f)));
}

void GameTest::down(float x, float y) {
    Director::getInstance()->getEventDispatcher()->queueTouches(TouchPhase::Began, {{0, {x, y}}});
    frames(1);
}

void GameTest::up(float x, float y) {
    Director::getInstance()->getEventDispatcher()->queueTouches(TouchPhase::Ended, {{0, {x, y}}});
    frames(1);
}

void GameTest::move(float x, float y) {
    Director::getInstance()->getEventDispatcher()->queueTouches(TouchPhase::Moved, {{0, {x, y}}});
    frames(1);
}

void GameTest::tap(float x, float y) {
    // Press and release fall in separate frames, so a tap advances the game by two.
    down(x, y);
    up(x, y);
}

void GameTest::back() {
    auto* events = Director::getInstance()->getEventDispatcher();
    // Both key events are queued before the step, so press and release share one frame.
    events->queueKey(KeyCode::Back, true);
    events->queueKey(KeyCode::Back, false);
    frames(1);
}

Node* GameTest::screen() const {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (Node* child : scene->getChildren()) {
        // Children at another z order are passed over; the first one at 0 counts as the screen.
        if (child->getLocalZOrder() == 0) return child;
    }
    return nullptr;
}

std::string GameTest::screenClass() const {
    Node* s = screen();
    return s ? s->className() : "";
}

namespace {
// Depth first, a sprite ahead of its own descendants; the starting node itself is not tested.
void collectSprites(Node* node, const std::string& image, std::vector<Sprite*>& out) {
    for (Node* child : node->getChildren()) {
        if (auto* sprite = dynamic_cast<Sprite*>(child); sprite && sprite->getFileName() == image)
            out.push_back(sprite);
        collectSprites(child, image, out);
    }
}
}  // namespace

Sprite* GameTest::findSprite(Node* root, const std::string& image, int nth) {
    if (!root) return nullptr;
    std::vector<Sprite*> found;
    collectSprites(root, image, found);
    // An index past the last match gives null, so a caller can count matches by raising nth until
    // null comes back.
    return nth < static_cast<int>(found.size()) ? found[static_cast<std::size_t>(nth)] : nullptr;
}

Node* GameTest::findClass(Node* root, const std::string& cls) {
    if (!root) return nullptr;
    for (Node* child : root->getChildren()) {
        if (cls == child->className()) return child;
        if (Node* found = findClass(child, cls)) return found;
    }
    return nullptr;
}

RecordingSound& GameTest::sound() const {
    // A reference cast throws std::bad_cast if another sound engine is installed, rather than
    // handing back null.
    return dynamic_cast<RecordingSound&>(SoundEngine::shared());
}

std::size_t GameTest::played(const std::string& file) const {
    const auto files = sound().playedFiles();
    return static_cast<std::size_t>(std::count(files.begin(), files.end(), file));
}

HostRecorder& GameTest::host() const {
    return dynamic_cast<HostRecorder&>(HostBridge::shared());
}

namespace {

// The build's asset folder, noting each picture and particle file read.
class RecordingSource : public fq::AssetSource {
public:
    explicit RecordingSource(std::set<std::string>* names) : names_(names) {}
    fq::ReadResult read(const std::string& name, std::size_t cap) override {
        const std::filesystem::path path(name);
        // The name is noted before the read, so a file that fails to load is listed too.
        if (path.extension() == ".png" || path.extension() == ".plist") names_->insert(name);
        return fq::readRegularFile(std::string(FELQUIST_ASSET_DIR) + "/" + name, cap);
    }

private:
    std::set<std::string>* names_;
};

}  // namespace

std::set<std::string> GameTest::filesReadDuring(const std::function<void()>& run) {
    std::set<std::string> read;
    // The source writes into the local set through a plain pointer, so it is replaced before this
    // function returns.
    fq::Assets::setSource(std::make_unique<RecordingSource>(&read));
    run();
    fq::Assets::setSource(nullptr);
    return read;
}

std::string GameTest::quoted(const std::set<std::string>& names) {
    std::string out;
    // Two names come out as "a.png", "b.png", with a trailing comma and space.
    for (const std::string& name : names) out += "\"" + name + "\", ";
    return out;
}

void GameTest::hostSetBool(const char* key, bool value) {
    store().setBool(key, value);
    store().flush();
}

void GameTest::hostSetFloat(const char* key, float value) {
    store().setFloat(key, value);
    store().flush();
}

}  // namespace felquist::test
