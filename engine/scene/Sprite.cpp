/*
 * Keeps a node's picture, file name and content size in step. Names are resolved through the
 * shared TextureCache, and each change of a sprite's shown rectangle goes through setTextureRect,
 * which passes its size on as the content size.
 */
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace fq {

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::init(const std::string& file) {
    init();
    setTexture(file);
    return true;
}

void Sprite::setTexture(const std::string& file) {
    TexturePtr texture = TextureCache::shared().addImage(file);
    // Set before the hand-over, since the overload only ever clears the name.
    file_ = texture ? file : std::string();
    setTexture(std::move(texture));
}

void Sprite::setTexture(TexturePtr texture) {
    // Read before the move, after which texture_ already holds the new picture.
    const bool hadPicture = texture_ != nullptr;
    texture_ = std::move(texture);
    if (!texture_) {
        file_.clear();
        setTextureRect({});
    } else if (!hadPicture) {
        setTextureRect({0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())});
    }
}

// Resets the rectangle even when a picture was already shown, so a 32x32 frame after a 64x64 one
// shrinks the content size to 32x32.
void Sprite::setWholeTexture(TexturePtr texture, const std::string& file) {
    texture_ = std::move(texture);
    file_ = texture_ ? file : std::string();
    if (texture_) {
        setTextureRect({0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())});
    } else {
        setTextureRect({});
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

bool ProgressBar::init(const std::string& file) {
    setAnchorPoint({0.5f, 0.5f});
    texture_ = TextureCache::shared().addImage(file);
    if (texture_) {
        file_ = file;
        setContentSize({static_cast<float>(texture_->width()), static_cast<float>(texture_->height())});
    }
    return true;
}

void ProgressBar::setPercentage(float percentage) {
    percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

}  // namespace fq
