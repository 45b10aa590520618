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
    static std::shared_ptr<Animate> create(const std::vector<std::string>& frames, float delayPerFrame);
    void startWithTarget(Node* target) override;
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
    static std::shared_ptr<EaseBackOut> create(IntervalPtr action) {
        return makeAction<EaseBackOut>(std::move(action));
    }
    static float ease(float t);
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
    static std::shared_ptr<ProgressFromTo> create(float duration, float from, float to) {
        return makeAction<ProgressFromTo>(duration, from, to, true);
    }
    void startWithTarget(Node* target) override;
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
    static std::shared_ptr<ProgressTo> create(float duration, float to) {
        return makeAction<ProgressTo>(duration, to);
    }

protected:
    ProgressTo(float duration, float to) : ProgressFromTo(duration, 0.0f, to, false) {}
};

}  // namespace fq
