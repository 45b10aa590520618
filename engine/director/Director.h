// The director: the one running scene, the frame clock and the managers that
// own actions, timers and input.
//
// One frame (`step(dt)`), in this order: dispatch queued input; advance actions;
// per-frame updates; fire due timers; advance particle systems; swap in a pending
// scene; drain the release pool. Drawing is the backend's, after the step.
//
// `replaceScene` takes effect at once for time and input: from the call on, the
// old scene gets no more events, timer calls or action steps. It leaves the stage
// (its timers, actions and listeners removed) and is released when the swap
// happens later in the same frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace fq {

class ActionManager;
class EventDispatcher;
class Node;
class ParticleSystem;
class Scene;
class Scheduler;

/// The view: the window's name, its size in pixels and the design resolution.
class View {
public:
    enum class Policy { ExactFit };
    explicit View(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void setFrameSize(Size pixels) { frameSize_ = pixels; }
    Size frameSize() const { return frameSize_; }
    /// Stretches `size` over the whole frame, each axis on its own.
    void setDesignResolutionSize(float width, float height, Policy policy);
    Size designSize() const { return designSize_; }
    bool hasDesignSize() const { return designSize_.width > 0 && designSize_.height > 0; }
    /// Window pixels (origin top-left, y down) to design points (origin bottom-left, y up).
    Vec2 windowToDesign(Vec2 pixel) const;

private:
    std::string name_;
    Size frameSize_{1024, 768};
    Size designSize_;
};

class Director {
public:
    static Director* getInstance();

    // View
    View* getView() const { return view_.get(); }
    void setView(std::unique_ptr<View> view) { view_ = std::move(view); }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    float getAnimationInterval() const { return animationInterval_; }
    /// The design size once set, else the frame size.
    Size getWinSize() const;

    // Scenes
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_; }
    bool isSceneLeaving() const { return leaving_; }

    // Frames
    void step(float dt);
    /// Ends the application at the end of the frame (at once outside a frame).
    void end();
    bool hasEnded() const { return ended_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation();
    bool isAnimating() const { return animating_; }
    double getTotalTime() const { return totalTime_; }
    unsigned long long getFrameCount() const { return frames_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actions_.get(); }
    EventDispatcher* getEventDispatcher() const { return events_.get(); }

    void addParticleSystem(ParticleSystem* system);
    void removeParticleSystem(ParticleSystem* system);

    /// Tears everything down (scenes, timers, actions, listeners, pooled objects)
    /// and starts over: between tests, and when the application ends.
    void reset();

private:
    Director();
    void swapScenes();
    void advanceParticles(float dt);
    void finishEnd();

    std::unique_ptr<View> view_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<EventDispatcher> events_;
    std::vector<ParticleSystem*> particles_;
    Scene* running_ = nullptr;
    Scene* next_ = nullptr;
    float animationInterval_ = 1.0f / 60.0f;
    double totalTime_ = 0.0;
    unsigned long long frames_ = 0;
    bool displayStats_ = false;
    bool animating_ = true;
    bool firstFrameAfterStart_ = false;
    bool leaving_ = false;
    bool inFrame_ = false;
    bool advancingParticles_ = false;
    bool endRequested_ = false;
    bool ended_ = false;
};

}  // namespace fq
