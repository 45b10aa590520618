// Frame animation, back-out easing and progress-bar fills.
#pragma once

#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/scene/Texture.h"

namespace fq {

/// Shows frame i (0-based) of `frames` from i * delay on; the last frame stays.
/// Each frame shows its whole picture, so the sprite takes that picture's size.
class Animate : public ActionInterval {
public:
    /// An animation of the pictures `frames` (loaded now through the texture cache; one that fails
    /// shows as an empty sprite), `delayPerFrame` seconds each: duration count x delay.
    static std::shared_ptr<Animate> create(const std::vector<std::string>& frames, float delayPerFrame);
    /// Shows no frame yet; the first update shows frame 0.
    void startWithTarget(Node* target) override;
    /// Shows the frame t falls in; nothing on a target that is not a Sprite, or with no frames.
    void update(float t) override;

protected:
    Animate(std::vector<std::string> files, std::vector<TexturePtr> textures, float delay);
    std::vector<std::string> files_;
    std::vector<TexturePtr> textures_;
    int shown_ = -1;
};

/// Maps the time fraction of `action` by f(t) = (t-1)^2 ((k+1)(t-1) + k) + 1, k = 1.70158:
/// a small overshoot before it settles.
class EaseBackOut : public ActionInterval {
public:
    /// `action` eased, over its duration; a null action does nothing and lasts 0.
    static std::shared_ptr<EaseBackOut> create(IntervalPtr action) {
        return makeAction<EaseBackOut>(std::move(action));
    }
    /// f(t) above: f(0) = 0 and f(1) = 1, overshooting to about 1.1 in between.
    static float ease(float t);
    /// Starts, updates at ease(t), and stops the eased action.
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    explicit EaseBackOut(IntervalPtr action)
        : ActionInterval(action ? action->getDuration() : 0.0f), inner_(std::move(action)) {}
    IntervalPtr inner_;
};

/// Moves a ProgressBar's percentage linearly from `from` (or its current value) to `to`.
class ProgressFromTo : public ActionInterval {
public:
    /// Moves the percentage from `from` to `to` over `duration` seconds.
    static std::shared_ptr<ProgressFromTo> create(float duration, float from, float to) {
        return makeAction<ProgressFromTo>(duration, from, to, true);
    }
    /// ProgressTo reads its start from the bar here.
    void startWithTarget(Node* target) override;
    /// Sets the percentage at fraction t (clamped to 0..100 by the bar); nothing on a target that
    /// is not a ProgressBar.
    void update(float t) override;

protected:
    ProgressFromTo(float duration, float from, float to, bool fixedStart)
        : ActionInterval(duration), from_(from), to_(to), fixedStart_(fixedStart) {}

protected:
    float from_;
    float to_;
    bool fixedStart_;
};

class ProgressTo : public ProgressFromTo {
public:
    /// Moves the percentage from the bar's value at start to `to` over `duration` seconds.
    static std::shared_ptr<ProgressTo> create(float duration, float to) {
        return makeAction<ProgressTo>(duration, to);
    }

protected:
    ProgressTo(float duration, float to) : ProgressFromTo(duration, 0.0f, to, false) {}
};

}  // namespace fq
