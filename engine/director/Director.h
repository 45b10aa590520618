// The director: the one running scene, the frame clock and the managers that
// own actions, timers and input.
//
// One frame (`step(dt)`), in this order: dispatch queued input; advance actions;
// per-frame updates; fire due timers; advance particle systems; swap in a pending
// scene; drain the release pool. Drawing is the platform's render target's, after the step.
//
// `replaceScene` takes effect at once for time and input: from the call on, the
// old scene gets no more events, timer calls or action steps. It leaves the stage
// (its timers, actions and listeners removed) and is released when the swap
// happens later in the same frame.
#pragma once

#include <functional>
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
    /// A view named `name` (the window title), 1024 x 768 pixels, with no design size yet.
    explicit View(std::string name) : name_(std::move(name)) {}

    /// The name given at creation.
    const std::string& name() const { return name_; }
    /// The window's size in pixels; 1024 x 768 by default.
    void setFrameSize(Size pixels) { frameSize_ = pixels; }
    Size frameSize() const { return frameSize_; }
    /// Stretches `size` over the whole frame, each axis on its own.
    void setDesignResolutionSize(float width, float height, Policy policy);
    /// The design resolution; 0 x 0 until set.
    Size designSize() const { return designSize_; }
    /// True once a design size with both sides above 0 is set.
    bool hasDesignSize() const { return designSize_.width > 0 && designSize_.height > 0; }
    /// Whether the design keeps its proportions on screen: it is stretched over the largest area
    /// of its proportions centred in the frame, and the rest shows as bars (the desktop's
    /// fullscreen). Off by default: it is stretched over the whole frame (the phone).
    void setKeepsProportions(bool on) { keepsProportions_ = on; }
    bool keepsProportions() const { return keepsProportions_; }
    /// The part of the frame the design is stretched over, each axis on its own: whole pixels,
    /// origin top-left, y down. The whole frame unless keepsProportions(); the frame size stands in
    /// for a missing design size.
    Rect viewport() const;
    /// Window pixels (origin top-left, y down) to design points (origin bottom-left, y up) through
    /// the viewport; a point on a bar lies outside the design space. An empty frame maps
    /// everything to (0, 0).
    Vec2 windowToDesign(Vec2 pixel) const;

private:
    std::string name_;
    Size frameSize_{1024, 768};
    Size designSize_;
    bool keepsProportions_ = false;
};

class Director {
public:
    /// The one director, made on first use and kept for the process.
    static Director* getInstance();

    // View
    /// The view the application set up; null until setView (and after reset).
    View* getView() const { return view_.get(); }
    /// Takes ownership of `view`, replacing the previous one.
    void setView(std::unique_ptr<View> view) { view_ = std::move(view); }
    /// A host's touch in window pixels as a design point, through the view (View::windowToDesign);
    /// unchanged without a view. Every host converts its touches here.
    Vec2 toDesign(Vec2 pixel) const { return view_ ? view_->windowToDesign(pixel) : pixel; }
    /// The frame-statistics switch: kept, draws nothing. Off by default.
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    /// Seconds per frame the loop aims at; 1/60 by default.
    void setAnimationInterval(float seconds) { animationInterval_ = seconds; }
    float getAnimationInterval() const { return animationInterval_; }
    /// The design size once set, else the frame size; 1024 x 768 without a view.
    Size getWinSize() const;

    // Scenes
    /// Retains `scene` and puts it on stage as the first scene; with a scene running, replaceScene.
    /// Null is ignored.
    void runWithScene(Scene* scene);
    /// Retains `scene` to replace the running one (see the file note); a second call in the same
    /// frame wins. Null, or after end(), is ignored; with no scene running, runWithScene.
    void replaceScene(Scene* scene);
    /// The scene on stage (the old one until a pending swap); null before the first scene.
    Scene* getRunningScene() const { return running_; }
    /// True from replaceScene until the swap: the running scene is off the stage.
    bool isSceneLeaving() const { return leaving_; }

    // Frames
    /// Runs one frame of `dt` seconds (see the file note); nothing once ended or while stopped.
    void step(float dt);
    /// Ends the application at the end of the frame (at once outside a frame): the scene leaves
    /// and is released, and no further frame runs.
    void end();
    bool hasEnded() const { return ended_; }
    /// Stops stepping (the app went to the background); step() then does nothing.
    void stopAnimation() { animating_ = false; }
    /// Resumes stepping after stopAnimation, with a first dt of 0 so nothing jumps.
    void startAnimation();
    /// True unless stopped; true by default.
    bool isAnimating() const { return animating_; }
    /// Seconds of frames stepped since the start or the last reset.
    double getTotalTime() const { return totalTime_; }
    /// Runs `hook` at the end of every frame step (one hook; empty to drop it). Kept across
    /// reset(): it is the platform's wiring, such as a settings flush waiting for its lock.
    void setFrameEndHook(std::function<void()> hook) { frameEndHook_ = std::move(hook); }
    /// Frames stepped since the start or the last reset; the first frame is 1.
    unsigned long long getFrameCount() const { return frames_; }

    /// The managers of timers, actions and input, owned by the director.
    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actions_.get(); }
    EventDispatcher* getEventDispatcher() const { return events_.get(); }

    /// Lists `system` to advance each frame while it runs (not owned); one added during the
    /// particle step starts in the next frame.
    void addParticleSystem(ParticleSystem* system);
    /// Takes `system` off the list; nothing if it is not listed.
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
    std::function<void()> frameEndHook_;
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
