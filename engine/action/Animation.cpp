/*
 * Builds the plans for frame animation and back-out easing, which the action manager copies and
 * steps.
 */
#include "engine/action/Animation.h"

namespace fq {

std::shared_ptr<Animate> Animate::create(const std::vector<std::string>& frames, float delayPerFrame) {
    std::vector<TexturePtr> textures;
    textures.reserve(frames.size());
    for (const std::string& f : frames) textures.push_back(TextureCache::shared().addImage(f));
    return makeAction<Animate>(frames, std::move(textures), delayPerFrame);
}

// The base is built first, so the size is read before files is moved out.
Animate::Animate(std::vector<std::string> files, std::vector<TexturePtr> textures, float delay)
    : ActionInterval(Plan::leaf({.duration = delay * static_cast<float>(files.size()), .kind = StepKind::Animate})),
      files_(std::move(files)),
      textures_(std::move(textures)) {
    // Copies of the step keep this raw pointer, so the action must outlive them.
    plan_.steps.front().source = this;
}

// Overshoots: t = 0.5 gives u = -0.5 and about 1.088, while 0 and 1 stay put.
float EaseBackOut::ease(float t) {
    constexpr float k = 1.70158f;
    const float u = t - 1.0f;
    return u * u * ((k + 1.0f) * u + k) + 1.0f;
}

namespace {

Plan easePlan(const IntervalPtr& action) {
    if (!action) return Plan::leaf({.kind = StepKind::EaseBackOut});
    return Plan::composite({.duration = action->getDuration(), .kind = StepKind::EaseBackOut}, {&action->plan()});
}

}  // namespace

EaseBackOut::EaseBackOut(IntervalPtr action)
    : ActionInterval(easePlan(action)),
      referred_(action && action->plan().refersToActions() ? std::move(action) : nullptr) {}

}  // namespace fq
