// Interval actions that move one property linearly from its start value:
// position, scale, rotation, opacity, delay and blink.
#pragma once

#include "engine/action/Action.h"
#include "engine/action/Tween.h"
#include "engine/base/Types.h"

namespace fq {

/// An interval action that changes one property linearly from its start value
/// (or, for DelayTime, nothing): the shared base of the classes below.
class Tween : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool plan(FlatPlan& plan) const override;
    const TweenPlan* tweenPlan() const override { return &step_.plan; }

protected:
    Tween(float duration, TweenPlan plan);
    FlatStep step_;  ///< The whole action as one flat step.
    TweenRun run_;
};

class MoveTo : public Tween {
public:
    static std::shared_ptr<MoveTo> create(float duration, Vec2 to) {
        return makeAction<MoveTo>(duration, to, TweenKind::MoveTo);
    }

protected:
    MoveTo(float duration, Vec2 v, TweenKind kind) : Tween(duration, {kind, 0, v.x, v.y}) {}
};

class MoveBy : public MoveTo {
public:
    static std::shared_ptr<MoveBy> create(float duration, Vec2 by) {
        return makeAction<MoveBy>(duration, by);
    }

protected:
    MoveBy(float duration, Vec2 by) : MoveTo(duration, by, TweenKind::MoveBy) {}
};

class ScaleTo : public Tween {
public:
    static std::shared_ptr<ScaleTo> create(float duration, float s) { return create(duration, s, s); }
    static std::shared_ptr<ScaleTo> create(float duration, float sx, float sy) {
        return makeAction<ScaleTo>(duration, sx, sy);
    }

protected:
    ScaleTo(float duration, float sx, float sy) : Tween(duration, {TweenKind::ScaleTo, 0, sx, sy}) {}
};

/// Turns the shorter way to an absolute angle (see tweenStart for the rule).
class RotateTo : public Tween {
public:
    static std::shared_ptr<RotateTo> create(float duration, float degrees) {
        return makeAction<RotateTo>(duration, degrees);
    }

protected:
    RotateTo(float duration, float degrees) : Tween(duration, {TweenKind::RotateTo, 0, degrees, 0}) {}
};

class RotateBy : public Tween {
public:
    static std::shared_ptr<RotateBy> create(float duration, float degrees) {
        return makeAction<RotateBy>(duration, degrees);
    }

protected:
    RotateBy(float duration, float degrees) : Tween(duration, {TweenKind::RotateBy, 0, degrees, 0}) {}
};

/// Opacity moves linearly, rounded to a whole value in 0..255.
class FadeTo : public Tween {
public:
    static std::shared_ptr<FadeTo> create(float duration, int opacity) {
        return makeAction<FadeTo>(duration, opacity);
    }

protected:
    FadeTo(float duration, int opacity) : Tween(duration, {TweenKind::FadeTo, opacity, 0, 0}) {}
};

class FadeIn : public FadeTo {
public:
    static std::shared_ptr<FadeIn> create(float duration) { return makeAction<FadeIn>(duration); }

protected:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    static std::shared_ptr<FadeOut> create(float duration) { return makeAction<FadeOut>(duration); }

protected:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class DelayTime : public Tween {
public:
    static std::shared_ptr<DelayTime> create(float duration) {
        return makeAction<DelayTime>(duration);
    }

protected:
    explicit DelayTime(float duration) : Tween(duration, {TweenKind::Delay, 0, 0, 0}) {}
};

/// n blinks in the duration; the node gets back the visibility it had at the start
/// when the blink ends or is stopped.
class Blink : public ActionInterval {
public:
    static std::shared_ptr<Blink> create(float duration, int blinks) {
        return makeAction<Blink>(duration, blinks);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    Blink(float duration, int blinks) : ActionInterval(duration), blinks_(blinks < 1 ? 1 : blinks) {}
    int blinks_;
    bool originalVisible_ = true;
};

}  // namespace fq
