// Interval actions that move one property linearly from its start value:
// position, scale, rotation, opacity, delay and blink.
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Types.h"

namespace fq {

class MoveTo : public ActionInterval {
public:
    static std::shared_ptr<MoveTo> create(float duration, Vec2 to) {
        return makeAction<MoveTo>(duration, to, false);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo(float duration, Vec2 v, bool relative) : ActionInterval(duration), value_(v), relative_(relative) {}

protected:
    Vec2 value_;
    bool relative_;
    Vec2 start_;
    Vec2 delta_;
};

class MoveBy : public MoveTo {
public:
    static std::shared_ptr<MoveBy> create(float duration, Vec2 by) {
        return makeAction<MoveBy>(duration, by);
    }

protected:
    MoveBy(float duration, Vec2 by) : MoveTo(duration, by, true) {}
};

class ScaleTo : public ActionInterval {
public:
    static std::shared_ptr<ScaleTo> create(float duration, float s) { return create(duration, s, s); }
    static std::shared_ptr<ScaleTo> create(float duration, float sx, float sy) {
        return makeAction<ScaleTo>(duration, sx, sy);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    float endX_, endY_;
    float startX_ = 1.0f, startY_ = 1.0f;
};

/// Turns the shorter way to an absolute angle (see startWithTarget for the rule).
class RotateTo : public ActionInterval {
public:
    static std::shared_ptr<RotateTo> create(float duration, float degrees) {
        return makeAction<RotateTo>(duration, degrees);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
    float end_;
    float start_ = 0.0f;
    float diff_ = 0.0f;
};

class RotateBy : public ActionInterval {
public:
    static std::shared_ptr<RotateBy> create(float duration, float degrees) {
        return makeAction<RotateBy>(duration, degrees);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
    float delta_;
    float start_ = 0.0f;
};

/// Opacity moves linearly, rounded to a whole value in 0..255.
class FadeTo : public ActionInterval {
public:
    static std::shared_ptr<FadeTo> create(float duration, int opacity) {
        return makeAction<FadeTo>(duration, opacity);
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, int opacity) : ActionInterval(duration), end_(opacity) {}

protected:
    int end_;
    int start_ = 255;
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

class DelayTime : public ActionInterval {
public:
    static std::shared_ptr<DelayTime> create(float duration) {
        return makeAction<DelayTime>(duration);
    }

protected:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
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
