#include "engine/action/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"

namespace fq {

std::shared_ptr<Animate> Animate::create(const std::vector<std::string>& frames, float delayPerFrame) {
    std::vector<TexturePtr> textures;
    textures.reserve(frames.size());
    for (const std::string& f : frames) textures.push_back(TextureCache::shared().addImage(f));
    return makeAction<Animate>(frames, std::move(textures), delayPerFrame);
}

Animate::Animate(std::vector<std::string> files, std::vector<TexturePtr> textures, float delay)
    : ActionInterval(delay * static_cast<float>(files.size())), files_(std::move(files)), textures_(std::move(textures)) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shown_ = -1;
}

void Animate::update(float t) {
    if (!target_ || target_->kind() != NodeKind::Sprite || files_.empty()) return;
    auto* sprite = static_cast<Sprite*>(target_);
    const int count = static_cast<int>(files_.size());
    const int index = std::clamp(static_cast<int>(std::floor(t * static_cast<float>(count) + 1e-4f)), 0, count - 1);
    if (index == shown_) return;
    shown_ = index;
    sprite->setWholeTexture(textures_[static_cast<std::size_t>(index)], files_[static_cast<std::size_t>(index)]);
}

float EaseBackOut::ease(float t) {
    constexpr float k = 1.70158f;
    const float u = t - 1.0f;
    return u * u * ((k + 1.0f) * u + k) + 1.0f;
}

void EaseBackOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void EaseBackOut::update(float t) {
    if (inner_) inner_->update(ease(t));
}

void EaseBackOut::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!fixedStart_) {
        if (auto* bar = dynamic_cast<ProgressBar*>(target)) from_ = bar->getPercentage();
    }
}

void ProgressFromTo::update(float t) {
    if (auto* bar = dynamic_cast<ProgressBar*>(target_)) bar->setPercentage(from_ + (to_ - from_) * t);
}

}  // namespace fq
