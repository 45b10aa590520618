// Interval actions that move one property linearly from its start value:
// position, scale, rotation, opacity, delay and blink.
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace fq {

/// An interval action that changes one property linearly from its start value
/// (or, for DelayTime, nothing): the shared base of the classes below.
class Tween : public ActionInterval {
protected:
    Tween(float duration, StepKind kind, float x, float y, int value = 0)
        : ActionInterval(Plan::leaf({.duration = duration, .x = x, .y = y, .value = value, .kind = kind})) {}
};

class MoveTo : public Tween {
public:
    /// Moves the position linearly to `to` over `duration` seconds.
    static std::shared_ptr<MoveTo> create(float duration, Vec2 to) { return makeAction<MoveTo>(duration, to); }

protected:
    MoveTo(float duration, Vec2 to) : Tween(duration, StepKind::MoveTo, to.x, to.y) {}
};

class MoveBy : public Tween {
public:
    /// Moves the position linearly by `by` over `duration` seconds.
    static std::shared_ptr<MoveBy> create(float duration, Vec2 by) { return makeAction<MoveBy>(duration, by); }

protected:
    MoveBy(float duration, Vec2 by) : Tween(duration, StepKind::MoveBy, by.x, by.y) {}
};

class ScaleTo : public Tween {
public:
    /// Moves both scales to `s` (or each to `sx`, `sy`) linearly over `duration` seconds.
    static std::shared_ptr<ScaleTo> create(float duration, float s) { return create(duration, s, s); }
    static std::shared_ptr<ScaleTo> create(float duration, float sx, float sy) {
        return makeAction<ScaleTo>(duration, sx, sy);
    }

protected:
    ScaleTo(float duration, float sx, float sy) : Tween(duration, StepKind::ScaleTo, sx, sy) {}
};

/// Turns the shorter way to an absolute angle: the start is the rotation reduced
/// with fmod into (-360, 360), and the turn is brought into [-180, 180] by adding
/// or taking 360 once.
class RotateTo : public Tween {
public:
    /// Turns to `degrees` over `duration` seconds.
    static std::shared_ptr<RotateTo> create(float duration, float degrees) {
        return makeAction<RotateTo>(duration, degrees);
    }

protected:
    RotateTo(float duration, float degrees) : Tween(duration, StepKind::RotateTo, degrees, 0) {}
};

class RotateBy : public Tween {
public:
    /// Turns by `degrees` (clockwise positive) over `duration` seconds.
    static std::shared_ptr<RotateBy> create(float duration, float degrees) {
        return makeAction<RotateBy>(duration, degrees);
    }

protected:
    RotateBy(float duration, float degrees) : Tween(duration, StepKind::RotateBy, degrees, 0) {}
};

/// Opacity moves linearly, rounded to a whole value in 0..255.
class FadeTo : public Tween {
public:
    /// Fades to `opacity` (0..255) over `duration` seconds.
    static std::shared_ptr<FadeTo> create(float duration, int opacity) { return makeAction<FadeTo>(duration, opacity); }

protected:
    FadeTo(float duration, int opacity) : Tween(duration, StepKind::FadeTo, 0, 0, opacity) {}
};

class FadeIn : public FadeTo {
public:
    /// FadeTo 255.
    static std::shared_ptr<FadeIn> create(float duration) { return makeAction<FadeIn>(duration); }

protected:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    /// FadeTo 0.
    static std::shared_ptr<FadeOut> create(float duration) { return makeAction<FadeOut>(duration); }

protected:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class DelayTime : public Tween {
public:
    /// Does nothing for `duration` seconds.
    static std::shared_ptr<DelayTime> create(float duration) { return makeAction<DelayTime>(duration); }

protected:
    explicit DelayTime(float duration) : Tween(duration, StepKind::Delay, 0, 0) {}
};

/// n blinks in the duration (at least one): at fraction t, visible = fmod(t, 1/n) >
/// 1/(2n). The node gets back the visibility it had at the start when the blink
/// ends or is stopped.
class Blink : public ActionInterval {
public:
    /// `blinks` blinks (at least 1) over `duration` seconds.
    static std::shared_ptr<Blink> create(float duration, int blinks) { return makeAction<Blink>(duration, blinks); }

protected:
    Blink(float duration, int blinks)
        : ActionInterval(
              Plan::leaf({.duration = duration, .value = blinks < 1 ? 1 : blinks, .kind = StepKind::Blink})) {}
};

}  // namespace fq
