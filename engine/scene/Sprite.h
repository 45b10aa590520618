// A node that shows a picture (or part of one). Its content size is the shown
// rectangle's size, 1 pixel = 1 point; the default anchor is the centre.
// A sprite without a picture has size 0 and draws nothing.
#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Texture.h"

namespace fq {

class Sprite : public Node {
public:
    /// An empty sprite: no picture, size 0.
    static Sprite* create() { return createWithInit<Sprite>(); }
    /// A sprite of the picture `file`; an empty sprite (and one log line) if it cannot be
    /// loaded. The empty name "" gives an empty sprite with no log line.
    static Sprite* create(const std::string& file) { return createWithInit<Sprite>(file); }

    /// Setup run by create: anchor (0.5, 0.5), then the picture `file` if given; always succeeds.
    bool init() override;
    bool init(const std::string& file);

    /// Puts another picture on the sprite and keeps the shown rectangle, except on
    /// a sprite that had no picture, which takes the whole new picture. A picture
    /// that cannot be loaded ("" included) leaves the sprite empty: no picture, size 0.
    void setTexture(const std::string& file);
    /// As above with a picture in hand; null empties the sprite. The file name is kept as it was.
    void setTexture(TexturePtr texture);
    /// Shows the whole of `texture` (animation frames do this), named `file`; null empties the sprite.
    void setWholeTexture(TexturePtr texture, const std::string& file);
    /// The part of the picture shown, in its pixels; its size becomes the content size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }
    /// The picture shown now; null for none.
    const TexturePtr& getTexture() const { return texture_; }
    /// The file of the picture shown now ("" for none).
    const std::string& getFileName() const { return file_; }

    /// "Sprite" and NodeKind::Sprite, for dumps and drawing.
    const char* className() const override { return "Sprite"; }
    NodeKind kind() const override { return NodeKind::Sprite; }

private:
    TexturePtr texture_;
    std::string file_;
    Rect rect_;
};

/// A horizontal bar showing its picture from the left edge up to `percentage` % of
/// its width. Its content size is the whole picture's.
class ProgressBar : public Node {
public:
    /// A pooled bar of the picture `file`, anchor (0.5, 0.5), at 0 %; a picture that cannot be
    /// loaded gives a bar of size 0 that draws nothing (and one log line).
    static ProgressBar* create(const std::string& file) { return createWithInit<ProgressBar>(file); }
    using Node::init;
    /// Setup run by create; always succeeds.
    bool init(const std::string& file);

    /// How much of the width shows, clamped to 0..100; 0 by default.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }
    /// The bar's picture, null if it could not be loaded, and its file ("" then).
    const TexturePtr& getTexture() const { return texture_; }
    const std::string& getFileName() const { return file_; }

    /// "ProgressBar" and NodeKind::ProgressBar, for dumps and drawing.
    const char* className() const override { return "ProgressBar"; }
    NodeKind kind() const override { return NodeKind::ProgressBar; }

private:
    TexturePtr texture_;
    std::string file_;
    float percentage_ = 0.0f;
};

}  // namespace fq
