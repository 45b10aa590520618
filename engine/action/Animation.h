// Frame animation, back-out easing and progress-bar fills.
#pragma once

#include <string>
#include <vector>

#include "engine/action/Action.h"
#include "engine/scene/Texture.h"

namespace fq {

/// Shows frame i (0-based) of `frames` from i * delay on; the last frame stays.
/// Each frame shows its whole picture, so the sprite takes that picture's size.
/// Does nothing to a node that is not a sprite.
class Animate : public ActionInterval {
public:
    /// The pictures `frames` (loaded now through the texture cache), `delayPerFrame` seconds each.
    static std::shared_ptr<Animate> create(const std::vector<std::string>& frames, float delayPerFrame);
    /// The frames' file names, in order.
    const std::vector<std::string>& files() const { return files_; }
    /// The frames' pictures (null for one that did not load), in order.
    const std::vector<TexturePtr>& textures() const { return textures_; }

protected:
    Animate(std::vector<std::string> files, std::vector<TexturePtr> textures, float delay);
    std::vector<std::string> files_;
    std::vector<TexturePtr> textures_;
};

/// Maps the time fraction of `action` by f(t) = (t-1)^2 ((k+1)(t-1) + k) + 1, k = 1.70158:
/// a small overshoot before it settles.
class EaseBackOut : public ActionInterval {
public:
    /// `action` eased, over its duration; a null action does nothing and lasts 0.
    static std::shared_ptr<EaseBackOut> create(IntervalPtr action) {
        return makeAction<EaseBackOut>(std::move(action));
    }
    /// f(t) above.
    static float ease(float t);

protected:
    explicit EaseBackOut(IntervalPtr action);
    IntervalPtr referred_;  ///< The action, when its steps refer to it (as a composite keeps it).
};

/// Moves a ProgressBar's percentage linearly from `from` (or, for ProgressTo, the
/// percentage it has when the action starts) to `to`.
class ProgressFromTo : public ActionInterval {
public:
    /// Moves the percentage from `from` to `to` over `duration` seconds.
    static std::shared_ptr<ProgressFromTo> create(float duration, float from, float to) {
        return makeAction<ProgressFromTo>(duration, from, to, true);
    }

protected:
    ProgressFromTo(float duration, float from, float to, bool fixedStart)
        : ActionInterval(Plan::leaf(
              {.duration = duration, .x = from, .y = to, .value = fixedStart ? 1 : 0, .kind = StepKind::Progress})) {}
};

class ProgressTo : public ProgressFromTo {
public:
    /// Moves the percentage from the bar's value at the start to `to` over `duration` seconds.
    static std::shared_ptr<ProgressTo> create(float duration, float to) { return makeAction<ProgressTo>(duration, to); }

protected:
    ProgressTo(float duration, float to) : ProgressFromTo(duration, 0.0f, to, false) {}
};

}  // namespace fq
