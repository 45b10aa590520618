/*
 * Flattens a scene tree into batches_ and quads_, two lists in drawing order where a batch names a
 * run of quads by first index and count. build() starts visit(), which carries the world transform
 * and alpha down the tree, and addNode() appends at most one batch per node along with its quads.
 * dropHidden() then cuts the front off both lists, so it has to run after the walk. pixelRect()
 * stands apart: it works on corners already mapped to target pixels.
 */
#include "engine/backend/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "engine/director/Director.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

namespace fq {
namespace {

constexpr int kGlOne = 1;

// Clamping comes first so that an out-of-range colour saturates instead of wrapping in the cast;
// 0.5 gives 127.5, which rounds to 128.
std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void DrawList::clear() {
    batches_.clear();
    quads_.clear();
}

void DrawList::build(const Node* scene) {
    clear();
    if (!scene) return;
    const Node* parent = scene->getParent();
    // A scene with a parent lands where it would within its whole tree, but the parent's opacity
    // and visibility are not consulted: alpha starts at 255.
    visit(scene, parent ? parent->nodeToWorldTransform() : Affine{}, 255);
    dropHidden(Director::getInstance()->getWinSize());
}

void DrawList::dropHidden(Size design) {
    constexpr float kSlack = 1e-3f;  // design units: far below a pixel's rounding
    const auto covers = [&](const DrawQuad& q) {
        const std::array<Vec2, 4> c = q.corners();
        Vec2 p[4];
        for (int i = 0; i < 4; ++i) p[i] = q.world.apply(c[static_cast<std::size_t>(i)]);
        const auto near = [](float a, float b) { return std::fabs(a - b) <= kSlack; };
        const bool upright =
            near(p[0].y, p[1].y) && near(p[1].x, p[2].x) && near(p[2].y, p[3].y) && near(p[3].x, p[0].x);
        const bool turned =
            near(p[0].x, p[1].x) && near(p[1].y, p[2].y) && near(p[2].x, p[3].x) && near(p[3].y, p[0].y);
        // Only with edges along the axes does the bounding box below equal the quad itself; a quad
        // at 45 degrees could have a box that spans the design and still leave its corners bare.
        if (!upright && !turned) return false;
        const auto [minX, maxX] = std::minmax({p[0].x, p[1].x, p[2].x, p[3].x});
        const auto [minY, maxY] = std::minmax({p[0].y, p[1].y, p[2].y, p[3].y});
        return minX <= kSlack && minY <= kSlack && maxX >= design.width - kSlack && maxY >= design.height - kSlack;
    };
    // Goes from the topmost batch down, so the first hit allows the largest cut. The test precedes
    // the decrement: three batches give b = 2, then 1. Batch 0 is skipped since nothing lies under
    // it.
    for (std::size_t b = batches_.size(); b-- > 1;) {
        const DrawBatch& batch = batches_[b];
        if (batch.source != DrawBatch::Source::Sprite || batch.blend != DrawBlend::Alpha || !batch.texture ||
            !batch.texture->opaque()) {
            continue;
        }
        // A sprite batch holds exactly one quad, so its first quad is all of it.
        const DrawQuad& q = quads_[batch.first];
        if (q.color.r != 255 || q.color.g != 255 || q.color.b != 255 || q.color.a != 255 || !covers(q)) continue;
        // Copied out because the erase below shifts the vector that `batch` refers into.
        const std::size_t firstQuad = batch.first;
        batches_.erase(batches_.begin(), batches_.begin() + static_cast<std::ptrdiff_t>(b));
        quads_.erase(quads_.begin(), quads_.begin() + static_cast<std::ptrdiff_t>(firstQuad));
        // Indices must follow the shortened quads_: if the covering quad was 40, it becomes 0 and
        // a batch starting at 41 now starts at 1.
        for (DrawBatch& kept : batches_) kept.first -= firstQuad;
        return;
    }
}

void DrawList::visit(const Node* node, const Affine& parentWorld, int parentAlpha) {
    if (!node->isVisible()) return;
    // Integer division rounds down: 128 under 128 gives 64. At 0 the walk still goes on, and
    // addNode() drops each node.
    const int alpha = node->getOpacity() * parentAlpha / 255;
    const Affine world = parentWorld * node->nodeToParentTransform();
    inDrawOrder(
        *node, [&](const Node* child) { visit(child, world, alpha); },
        [&] { addNode(node, world, parentWorld, alpha); });
}

void DrawList::addNode(const Node* node, const Affine& world, const Affine& parentWorld, int alpha) {
    if (alpha <= 0) return;
    const Size size = node->getContentSize();
    const Color4B white{255, 255, 255, static_cast<std::uint8_t>(alpha)};
    switch (node->kind()) {
        case NodeKind::Sprite: {
            const auto* sprite = static_cast<const Sprite*>(node);
            const TexturePtr& texture = sprite->getTexture();
            if (!texture || size.width <= 0 || size.height <= 0) return;
            const Rect& r = sprite->getTextureRect();
            const float tw = static_cast<float>(texture->width());
            const float th = static_cast<float>(texture->height());
            // quads_.size() is read before the push below, so it is the index the new quad will
            // get.
            batches_.push_back({texture.get(), DrawBlend::Alpha, DrawBatch::Source::Sprite, quads_.size(), 1});
            quads_.push_back({world,
                              {0, 0, size.width, size.height},
                              {r.minX() / tw, r.minY() / th, r.size.width / tw, r.size.height / th},
                              white});
            return;
        }
        case NodeKind::ProgressBar: {
            const auto* bar = static_cast<const ProgressBar*>(node);
            const TexturePtr& texture = bar->getTexture();
            const float fraction = bar->getPercentage() / 100.0f;
            if (!texture || size.width <= 0 || size.height <= 0 || fraction <= 0) return;
            batches_.push_back({texture.get(), DrawBlend::Alpha, DrawBatch::Source::ProgressBar, quads_.size(), 1});
            // Box and texture width shrink together, so the picture is cropped, not squeezed: 25%
            // of a 200-wide box draws 50 units with u from 0 to 0.25.
            quads_.push_back({world, {0, 0, size.width * fraction, size.height}, {0, 0, fraction, 1}, white});
            return;
        }
        case NodeKind::Particles: {
            const auto& system = *static_cast<const ParticleSystem*>(node);
            const std::vector<Particle>& particles = system.emitter().particles();
            const std::size_t first = quads_.size();
            for (const Particle& p : particles) {
                if (p.size <= 0) continue;
                const Color4B color{channel(p.color.r), channel(p.color.g), channel(p.color.b),
                                    static_cast<std::uint8_t>(
                                        std::lround(std::clamp(p.color.a, 0.0f, 1.0f) * static_cast<float>(alpha)))};
                if (color.a == 0) continue;
                // Clockwise rotation in a y-up space, as for nodes.
                const float radians = p.rotation * std::numbers::pi_v<float> / 180.0f;
                const float c = std::cos(radians) * p.size;
                const float s = std::sin(radians) * p.size;
                const Affine local{c, -s, s, c, p.position.x, p.position.y};
                // Uses parentWorld, not world: particle positions are taken in the space of the
                // system's parent, without the system's own transform. The size is already folded
                // into c and s, which scales the unit quad.
                quads_.push_back({parentWorld * local, {-0.5f, -0.5f, 1, 1}, {0, 0, 1, 1}, color});
            }
            // With every particle skipped no batch is added, so a batch always has at least one
            // quad.
            if (quads_.size() == first) return;
            const DrawBlend blend =
                system.emitter().config().blendFuncDestination == kGlOne ? DrawBlend::Additive : DrawBlend::Alpha;
            batches_.push_back(
                {system.getTexture().get(), blend, DrawBatch::Source::Particles, first, quads_.size() - first});
            return;
        }
        default:
            return;
    }
}

std::optional<PixelRect> pixelRect(const Vec2 (&p)[4]) {
    PixelRect r;
    r.e = {p[1].x - p[0].x, p[1].y - p[0].y};
    r.f = {p[3].x - p[0].x, p[3].y - p[0].y};
    r.w = std::hypot(r.e.x, r.e.y);
    r.h = std::hypot(r.f.x, r.f.y);
    // The dot product over both lengths is the cosine of the corner angle, so the limit is
    // relative to size. Written as !(w > 0), the test turns away NaN as well as zero.
    if (!(r.w > 0.0f) || !(r.h > 0.0f) || std::fabs(r.e.x * r.f.x + r.e.y * r.f.y) > 1e-3f * r.w * r.h) {
        return std::nullopt;
    }
    const float cx = (p[0].x + p[2].x) * 0.5f, cy = (p[0].y + p[2].y) * 0.5f;
    // Each edge rounds by itself, so boxes that share an edge meet without a gap. Centre 10 and
    // width 5.4 give 7.3 and 12.7, hence 7 and 13, while w stays 5.4.
    r.left = std::round(cx - r.w * 0.5f);
    r.top = std::round(cy - r.h * 0.5f);
    r.right = std::round(cx + r.w * 0.5f);
    r.bottom = std::round(cy + r.h * 0.5f);
    return r;
}

}  // namespace fq
