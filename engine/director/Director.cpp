/*
 * Keeps one scene on stage and runs the frame around it: step() feeds input, actions, updates,
 * timers and particles in a fixed order, and then swaps scenes and drains the release pool.
 * replaceScene takes the old scene off stage and parks the new one in next_; swapScenes brings it
 * on late in the step, or at once between frames. The scenes in running_ and next_ each carry a
 * reference taken by the director, given back in swapScenes or finishEnd. A stateless object
 * passes calls from the layers below on to the director's managers.
 */
#include "engine/director/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/action/ActionManager.h"
#include "engine/base/RecordClock.h"
#include "engine/base/Ref.h"
#include "engine/director/Preload.h"
#include "engine/event/EventDispatcher.h"
#include "engine/particle/ParticleRegistry.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Stage.h"
#include "engine/scene/Texture.h"

namespace fq {
namespace {
// Reading ahead takes at most about this much of a frame (one file always).
constexpr std::chrono::microseconds kPreloadBudget{2000};
}  // namespace

void View::setDesignResolutionSize(float width, float height, Policy) {
    designSize_ = {width, height};
}

// Scales by the smaller of the two axis ratios, so the design fits both ways, and centres the
// result. A 1024 x 768 design in a 1920 x 1080 frame has ratios 1.875 and 1.40625; the smaller
// gives 1440 x 1080 at (240, 0), with a 240 pixel bar on either side.
Rect View::viewport() const {
    const Rect whole(0, 0, frameSize_.width, frameSize_.height);
    if (!keepsProportions_ || !hasDesignSize() || frameSize_.width <= 0 || frameSize_.height <= 0) return whole;
    // Whole pixels, so both renderers' edges and the bars meet without a seam.
    const float scale = std::min(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
    // Rounding up can pass the edge of a frame with a fractional size, so the frame caps it.
    const float w = std::min(frameSize_.width, std::round(designSize_.width * scale));
    const float h = std::min(frameSize_.height, std::round(designSize_.height * scale));
    return {std::floor((frameSize_.width - w) / 2), std::floor((frameSize_.height - h) / 2), w, h};
}

// Takes off the viewport's origin, scales each axis and flips y. With a 1440 x 1080 area at (240,
// 0) and a 1024 x 768 design, pixel (960, 540) becomes 720 * 1024 / 1440 = 512 across and 768 -
// 540 * 768 / 1080 = 384 up.
Vec2 View::windowToDesign(Vec2 pixel) const {
    const Size design = hasDesignSize() ? designSize_ : frameSize_;
    const Rect area = viewport();
    if (area.size.width <= 0 || area.size.height <= 0) return {};
    return {(pixel.x - area.origin.x) * design.width / area.size.width,
            design.height - (pixel.y - area.origin.y) * design.height / area.size.height};
}

namespace {
// The director as the layers below it see it. It holds nothing: each call goes
// to the one director, created on first use as ever.
class DirectorSeams final : public Stage, public ParticleRegistry {
public:
    void runAction(Node* target, ActionPtr action) override { actions()->add(target, std::move(action)); }
    void stopAction(Node* target, Action* action) override { actions()->remove(target, action); }
    void stopAllActions(Node* target) override { actions()->removeAllFromTarget(target); }
    void removeListeners(Node* target) override {
        Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(target);
    }
    Scheduler& scheduler() override { return *Director::getInstance()->getScheduler(); }
    Size winSize() const override { return Director::getInstance()->getWinSize(); }

    void add(ParticleSystem* system) override { Director::getInstance()->addParticleSystem(system); }
    void remove(ParticleSystem* system) override { Director::getInstance()->removeParticleSystem(system); }

private:
    static ActionManager* actions() { return Director::getInstance()->getActionManager(); }
};

// Installed before main, so that nodes may be made before anything asks for the
// director. Holding no state, it needs no teardown.
DirectorSeams seams;
// The clock's lambda looks the director up when it is called, so installing it creates no
// director.
[[maybe_unused]] const bool seamsInstalled = [] {
    Stage::install(&seams);
    ParticleRegistry::install(&seams);
    RecordClock::setDefault([] { return Director::getInstance()->getTotalTime(); });
    return true;
}();
}  // namespace

Director* Director::getInstance() {
    static Director* director = new Director();  // lives for the process
    return director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      events_(std::make_unique<EventDispatcher>()) {}

Size Director::getWinSize() const {
    if (!view_) return {1024, 768};
    return view_->hasDesignSize() ? view_->designSize() : view_->frameSize();
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    scene->retain();
    running_ = scene;
    // running_ is set first, so code run by onEnter already finds this scene through
    // getRunningScene.
    running_->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene || ended_) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    // Retained before the pending one is released, so passing the same scene twice cannot drop its
    // last reference.
    scene->retain();
    if (next_) next_->release();  // a second replace in one frame wins
    next_ = scene;
    // The flag goes up before onExit, so a replaceScene made from inside it does not call onExit
    // again.
    if (!leaving_) {
        leaving_ = true;
        running_->onExit();  // no more events, timers or action steps from now on
    }
    // Inside a frame the caller may be a handler or action of the old scene, which must outlive
    // the call, so step() swaps later.
    if (!inFrame_) swapScenes();
}

void Director::swapScenes() {
    if (!next_) return;
    Scene* old = running_;
    running_ = next_;
    next_ = nullptr;
    leaving_ = false;
    if (old) {
        old->cleanup();
        old->release();
    }
    // Runs once the old scene has been released and before the eviction: textures that Preload
    // lets go of here can then leave the cache with the old scene's.
    Preload::shared().sceneSwapping();
    TextureCache::shared().removeUnused();
    running_->onEnter();
}

void Director::startAnimation() {
    if (!animating_) firstFrameAfterStart_ = true;
    animating_ = true;
}

void Director::step(float dt) {
    if (ended_ || !animating_) return;
    if (firstFrameAfterStart_) {
        firstFrameAfterStart_ = false;
        dt = 0.0f;  // nothing jumps after a pause
    }
    inFrame_ = true;
    ++frames_;
    totalTime_ += dt;
    scheduler_->setFrame(frames_);

    // A scene that calls replaceScene from its onEnter during the swap is still leaving when the
    // next step starts; the null root makes dispatchQueued drop that frame's events.
    events_->dispatchQueued(leaving_ ? nullptr : running_);
    actions_->update(dt);
    scheduler_->runUpdates(dt);
    scheduler_->runTimers(dt, frames_);
    advanceParticles(dt);
    Preload::shared().advance(kPreloadBudget);
    swapScenes();
    ReleasePool::shared().drain();
    inFrame_ = false;
    // inFrame_ is already down, so end() or replaceScene called from the hook takes effect at
    // once.
    if (frameEndHook_) frameEndHook_();
    if (endRequested_) finishEnd();
}

void Director::end() {
    endRequested_ = true;
    if (!inFrame_) finishEnd();
}

void Director::finishEnd() {
    endRequested_ = false;
    if (ended_) return;
    // Set before the scene calls below, so a replaceScene made from onExit or cleanup is ignored.
    ended_ = true;
    if (next_) {
        next_->release();
        next_ = nullptr;
    }
    if (running_) {
        // A scene that replaceScene took off stage has had its onExit already.
        if (running_->isRunning()) running_->onExit();
        running_->cleanup();
        running_->release();
        running_ = nullptr;
    }
    leaving_ = false;
    ReleasePool::shared().drain();
}

void Director::advanceParticles(float dt) {
    // Systems added meanwhile start next frame; removed ones leave a hole that
    // is skipped and closed afterwards, so the list is never copied.
    advancingParticles_ = true;
    // Counted once and walked by index: advance() may add a system, and the vector's growth would
    // invalidate iterators.
    const std::size_t count = particles_.size();
    for (std::size_t i = 0; i < count; ++i) {
        ParticleSystem* p = particles_[i];
        if (p && p->isRunning()) p->advance(dt);
    }
    advancingParticles_ = false;
    std::erase(particles_, nullptr);
}

// The list holds bare pointers and does not look for duplicates, so a system is added once and
// taken off before it is destroyed.
void Director::addParticleSystem(ParticleSystem* system) {
    particles_.push_back(system);
}

void Director::removeParticleSystem(ParticleSystem* system) {
    auto it = std::find(particles_.begin(), particles_.end(), system);
    if (it == particles_.end()) return;
    if (advancingParticles_) {
        *it = nullptr;
    } else {
        particles_.erase(it);
    }
}

void Director::reset() {
    finishEnd();
    // finishEnd returns early when the director had already ended, without draining the pool.
    ReleasePool::shared().drain();
    actions_->clear();
    scheduler_->clear();
    events_->removeAll();
    events_->setEnabled(true);
    particles_.clear();
    Preload::shared().clear();
    TextureCache::shared().clear();
    view_.reset();
    animationInterval_ = 1.0f / 60.0f;
    totalTime_ = 0.0;
    frames_ = 0;
    displayStats_ = false;
    animating_ = true;
    firstFrameAfterStart_ = false;
    // Cleared last: until here a replaceScene made by something being torn down is ignored.
    ended_ = false;
}

}  // namespace fq
