/*
 * Turns the draw list of a scene into SDL calls, batch by batch. drawFrame clears the output, sets
 * the scale from design points to pixels that the later steps read from target_, then sends
 * particle batches to drawParticles and the quads of other batches to drawQuad. On a software
 * renderer drawQuad first tries a plain rectangle copy and falls back to a grid of small
 * triangles; otherwise it draws two triangles. Blend modes and the viewport persist in SDL between
 * calls, so each step sets those it depends on.
 */
#include "engine/platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/backend/TextureCopies.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

namespace fq {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), life_(std::make_shared<int>(0)) {
    SDL_RendererInfo info;
    // Decides the path drawQuad takes. If SDL cannot describe the renderer, it counts as not
    // software.
    software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlRenderer::~SdlRenderer() {
    // Must come before SDL_DestroyRenderer, which frees the renderer's textures: with life_ gone,
    // the deleters set in textureFor no longer destroy them a second time.
    life_.reset();  // textures still alive elsewhere now leave theirs to SDL_DestroyRenderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

SDL_Texture* SdlRenderer::textureFor(const Texture& texture) {
    TextureCopies& copies = TextureCopies::of(texture);
    bool found = false;
    // `found` tells a remembered failure from a texture not seen yet, as both give a null copy. A
    // failed texture is thus neither retried nor logged again every frame.
    if (void* copy = copies.find(life_, found); found) return static_cast<SDL_Texture*>(copy);

    SDL_Texture* made = nullptr;
    const std::vector<std::uint8_t>& pixels = texture.pixels();
    const int w = texture.width();
    const int h = texture.height();
    // Four bytes a pixel, so a 2 x 2 picture needs exactly 16. Any other length makes no texture,
    // as SDL_UpdateTexture would read w * h * 4 bytes regardless.
    if (w > 0 && h > 0 && pixels.size() == static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) {
        made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!made) {
            Log::error("cannot make a texture of \"%s\": %s", texture.name().c_str(), SDL_GetError());
        } else {
            SDL_UpdateTexture(made, nullptr, pixels.data(), w * 4);
            SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
        }
    }
    // A picture with no pixels has logged already when it failed to decode.
    // A texture outliving the renderer leaves its copy to SDL_DestroyRenderer.
    if (!pixels.empty() || made) {
        // Stored even when `made` is null, to remember the failure. A shared_ptr made from a null
        // pointer still runs its deleter, hence the test of `t`.
        copies.add(life_, std::shared_ptr<SDL_Texture>(made, [life = std::weak_ptr<int>(life_)](SDL_Texture* t) {
                       if (t && !life.expired()) SDL_DestroyTexture(t);
                   }));
    }
    return made;
}

Size SdlRenderer::pixelSize() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return {};
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::drawFrame(const Node* scene) {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // drawParticles may have left an additive mode behind; the black fill of the picture area
    // below would then add nothing and leave the bars' colour showing.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // The viewport of the last frame is still set. Without this reset, a frame over the whole
    // output would be shifted and cut to the old picture area.
    SDL_RenderSetViewport(renderer_, nullptr);
    const Rect whole(0, 0, static_cast<float>(outW), static_cast<float>(outH));
    if (area_.size.width > 0 && area_.size.height > 0 && area_ != whole) {
        // The clear covers the whole output whatever the viewport; drawing is then relative to it.
        SDL_SetRenderDrawColor(renderer_, kBarColour.r, kBarColour.g, kBarColour.b, 255);
        SDL_RenderClear(renderer_);
        const SDL_Rect picture{static_cast<int>(area_.origin.x), static_cast<int>(area_.origin.y),
                               static_cast<int>(area_.size.width), static_cast<int>(area_.size.height)};
        SDL_RenderSetViewport(renderer_, &picture);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        // A null rectangle fills the current viewport, which is the picture area only.
        SDL_RenderFillRect(renderer_, nullptr);
        outW = picture.w;
        outH = picture.h;
    } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    const Size design = Director::getInstance()->getWinSize();
    // With a 1024 x 768 design on a 2048 x 1152 picture, sx is 2 and sy is 1.5. A design size of
    // zero gives a scale of 1 instead of a division by zero.
    target_.sx = design.width > 0 ? static_cast<float>(outW) / design.width : 1.0f;
    target_.sy = design.height > 0 ? static_cast<float>(outH) / design.height : 1.0f;
    target_.height = static_cast<float>(outH);

    list_.build(scene);
    for (const DrawBatch& batch : list_.batches()) {
        if (batch.source == DrawBatch::Source::Particles) {
            drawParticles(batch);
            continue;
        }
        SDL_Texture* texture = textureFor(*batch.texture);
        // Without a copy the whole batch is skipped, and the batches after it are still drawn.
        if (!texture) continue;
        for (std::size_t i = 0; i < batch.count; ++i) drawQuad(texture, list_.quad(batch, i));
    }
}

Vec2 SdlRenderer::toPixels(const Affine& world, Vec2 p) const {
    const Vec2 d = world.apply(p);
    // Flips y, as the design counts up and SDL counts down: at height 1152 and sy 1.5, design y 0
    // lands on 1152 and y 768 on 0.
    return {d.x * target_.sx, target_.height - d.y * target_.sy};
}

void SdlRenderer::toVertex(SDL_Vertex& v, const Affine& world, Vec2 p) const {
    const Vec2 d = toPixels(world, p);
    v.position = {d.x, d.y};
}

void SdlRenderer::drawQuad(SDL_Texture* texture, const DrawQuad& q) {
    if (q.color.a == 0) return;
    // Only the opacity of the quad's colour is used here; the picture keeps its own colours.
    const SDL_Color color{255, 255, 255, q.color.a};
    // The same texture may have served an additive particle batch just before, and its blend mode
    // stays with it.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const std::array<Vec2, 4> corners = q.corners();
    Vec2 p[4];
    for (int k = 0; k < 4; ++k) p[k] = toPixels(q.world, corners[k]);
    if (software_) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        // copyQuad returns false only when the corners do not form a rectangle it can copy; true
        // means the quad is dealt with, even if nothing showed.
        if (!copyQuad(texture, p, q.uv, color.a)) drawSoftwareQuad(texture, q.world, q.quad, q.uv, color);
        return;
    }
    const std::array<Vec2, 4> uv = q.uvCorners();
    SDL_Vertex v[4];
    for (int k = 0; k < 4; ++k) v[k] = {{p[k].x, p[k].y}, color, {uv[k].x, uv[k].y}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
}

bool SdlRenderer::copyQuad(SDL_Texture* texture, const Vec2 (&p)[4], Rect uv, Uint8 alpha) {
    // A quad that is a rectangle on the target, turned or mirrored but not
    // sheared, is one SDL_RenderCopyExF: the software renderer's copy and
    // rotate paths are many times faster than its triangle filler.
    const std::optional<PixelRect> r = pixelRect(p);
    if (!r) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    // Texture coordinates become whole texels: on a 256 wide picture, a left edge of 0.25 and a
    // width of 0.5 give x 64 and w 128.
    const SDL_Rect source{static_cast<int>(std::lround(uv.minX() * static_cast<float>(tw))),
                          static_cast<int>(std::lround(uv.minY() * static_cast<float>(th))),
                          static_cast<int>(std::lround(uv.size.width * static_cast<float>(tw))),
                          static_cast<int>(std::lround(uv.size.height * static_cast<float>(th)))};
    if (source.w <= 0 || source.h <= 0) return true;  // less than a texel: nothing shows
    // Upright, the left edge points up the screen (y down): the cross product is
    // negative. Positive means a mirror image, which a vertical flip gives.
    const bool mirrored = r->e.x * r->f.y - r->e.y * r->f.x > 0.0f;
    // Whole pixels, rounded as the triangle filler rounds its edges (SDL's copy
    // would cut the fractions off).
    const SDL_FRect target{r->left, r->top, r->right - r->left, r->bottom - r->top};
    // With y down, a positive angle turns clockwise, as SDL expects: an edge e of (0, 5) gives 90
    // degrees. The null centre below makes the turn go about the middle of `target`.
    const double angle = std::atan2(r->e.y, r->e.x) * 180.0 / std::numbers::pi;
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_RenderCopyExF(renderer_, texture, &source, &target, angle, nullptr,
                      mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    // The alpha belongs to the shared texture, not to this one copy, so it is put back to opaque.
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

void SdlRenderer::drawSoftwareQuad(SDL_Texture* texture, const Affine& world, Rect quad, Rect uv,
                                   const SDL_Color& color) {
    // SDL's software triangle filler reads past the end of the picture when a
    // triangle is large both on the target and in the picture, and it draws an
    // upright rectangle as a plain copy that cannot turn the picture a quarter.
    // So the quad goes as a grid of small tiles, one triangle per call.
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    const Rect onTarget = world.applyRect(quad);
    constexpr float kTile = 256.0f;
    const auto tilesFor = [&](float targetSpan, float texels) {
        // The larger of the two spans decides: 600 pixels showing 1000 texels give ceil(3.9) = 4
        // tiles. At least one tile is made, and at most 64, past which the tiles grow beyond 256.
        return std::clamp(static_cast<int>(std::ceil(std::max(targetSpan, texels) / kTile)), 1, 64);
    };
    // In a turned quad the width may run down the target, so both axes use the longer side of its
    // bounds and differ only in their texels.
    const int nx = tilesFor(std::max(onTarget.size.width * target_.sx, onTarget.size.height * target_.sy),
                            uv.size.width * static_cast<float>(w));
    const int ny = tilesFor(std::max(onTarget.size.width * target_.sx, onTarget.size.height * target_.sy),
                            uv.size.height * static_cast<float>(h));
    vertices_.clear();
    indices_.clear();
    // Makes (nx + 1) * (ny + 1) corners, row by row from the quad's bottom. Neighbouring tiles
    // share theirs, so no gaps open between them.
    for (int j = 0; j <= ny; ++j) {
        for (int i = 0; i <= nx; ++i) {
            const float fx = static_cast<float>(i) / static_cast<float>(nx);
            const float fy = static_cast<float>(j) / static_cast<float>(ny);
            SDL_Vertex v;
            toVertex(v, world, {quad.minX() + quad.size.width * fx, quad.minY() + quad.size.height * fy});
            // Picture rows run down while the quad's y runs up, so the bottom row of corners takes
            // the largest v.
            v.tex_coord = {uv.minX() + uv.size.width * fx, uv.maxY() - uv.size.height * fy};
            v.color = color;
            vertices_.push_back(v);
        }
    }
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            // The tile's corners are a and b on the lower row, d and e above them. With nx = 2,
            // the tile at i = 0, j = 1 has a = 3, b = 4, d = 6, e = 7, giving triangles 3 4 7 and
            // 3 7 6.
            const int a = j * (nx + 1) + i, b = a + 1, d = a + nx + 1, e = d + 1;
            indices_.insert(indices_.end(), {a, b, e, a, e, d});
        }
    }
    const int count = static_cast<int>(vertices_.size());
    for (std::size_t k = 0; k < indices_.size(); k += 3) {
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), count, indices_.data() + k, 3);
    }
}

void SdlRenderer::drawParticles(const DrawBatch& batch) {
    SDL_Texture* texture = batch.texture ? textureFor(*batch.texture) : nullptr;
    // A batch that names a picture which cannot be made draws nothing; going on would show it as
    // plain squares, which are meant for batches without one.
    if (batch.texture && !texture) return;
    const SDL_BlendMode blend = batch.blend == DrawBlend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;

    vertices_.clear();
    indices_.clear();
    vertices_.reserve(batch.count * 4);
    indices_.reserve(batch.count * 6);
    for (std::size_t i = 0; i < batch.count; ++i) {
        const DrawQuad& q = list_.quad(batch, i);
        const SDL_Color color{q.color.r, q.color.g, q.color.b, q.color.a};
        const std::array<Vec2, 4> corners = q.corners();
        const std::array<Vec2, 4> uv = q.uvCorners();
        // Indices count from the start of the shared vertex list, so the third particle has base 8
        // and adds 8, 9, 10, 8, 10, 11.
        const int base = static_cast<int>(vertices_.size());
        for (int k = 0; k < 4; ++k) {
            SDL_Vertex v;
            toVertex(v, q.world, corners[k]);
            v.color = color;
            v.tex_coord = {uv[k].x, uv[k].y};
            vertices_.push_back(v);
        }
        for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
    }
    if (vertices_.empty()) return;
    // SDL_RenderGeometry takes the blend mode from the texture when it has one, and from the
    // renderer's draw mode otherwise.
    if (texture) {
        SDL_SetTextureBlendMode(texture, blend);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, blend);
    }
    // The whole batch goes in one call, in list order, so later particles are drawn over earlier
    // ones.
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
}

}  // namespace fq
