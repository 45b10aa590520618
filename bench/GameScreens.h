// Pieces shared by the drawing benchmarks and the window baseline: the game
// launched headless and walked to one of its screens, a software target, and
// the bare SDL loop that draws a screen's pictures as plain copies.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/ScenarioRunner.h"
#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/audio/SoundEngine.h"
#include "engine/base/Assets.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/host/HostBridge.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/Offscreen.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/store/SettingsStore.h"
#include "game/shell/GameState.h"

namespace felquist::bench {

using namespace fq;

// A screen is reached by launching the game without a window and replaying a fixed list of taps
// and waits, and its node tree can then be drawn again as plain SDL copies. GameSession does the
// launch and the walk, SoftwareTarget supplies a renderer, and BareLoop reads the tree once, when
// it is made, and afterwards only replays its list of copies. The session must therefore be alive
// while a BareLoop is made, and the renderer must outlive the BareLoop, which destroys its
// textures on it.
inline constexpr int kWidth = 1024;
inline constexpr int kHeight = 768;

/// A screen as the demo reaches it: taps (x, y) and waits (seconds) from launch.
struct Screen {
    const char* name;
    std::vector<std::pair<Vec2, double>> walk;  // tap (x < 0: none), then wait
};

// Built on the first call and kept for the whole run, so references to the screens stay valid.
// Each walk starts from launch: "map" is the first part of the lamps' walk.
inline const std::vector<Screen>& screens() {
    static const std::vector<Screen> list = [] {
        const Screen lamps{"wake-up-lamps",
                           {{{-1, 0}, 3},
                            {{678, 202}, 2},
                            {{215, 487}, 2},
                            {{262, 342}, 2},
                            {{628, 373}, 2},
                            {{809, 447}, 2},
                            {{262, 342}, 2},
                            {{628, 373}, 2}}};
        // The lamps' screen and one more tap.
        Screen awake{"awake", lamps.walk};
        awake.walk.push_back({{575, 248}, 1});
        return std::vector<Screen>{{"title", {{{-1, 0}, 3}}}, {"map", {{{-1, 0}, 3}, {{678, 202}, 2}}}, lamps, awake};
    }();
    return list;
}

/// The game launched headless and walked to one screen; torn down at the end.
class GameSession {
public:
    // Everything the game shares is put into a known state before the launch: a recorder for the
    // host calls, an empty store, the asset root and a fixed seed. This makes each walk start the
    // same way. Since that state and the store's file name are shared, only one session may exist
    // at a time. Check ok() before using the scene.
    explicit GameSession(const Screen& screen) {
        Log::setEcho(false);
        Director::getInstance()->reset();
        felquist::resetGameState();
        HostBridge::setShared(std::make_unique<HostRecorder>());
        store_ = std::filesystem::temp_directory_path() / "felquist-render-bench-store.json";
        std::filesystem::remove(store_);
        SettingsStore::shared().open(store_.string());
        Assets::setRoot(felquist::runner::defaultAssetDir());
        Random::seed(1);
        app_.reset(felquist::runner::makeGameApp());
        ok_ = app_ && Runtime::launch(*app_, platform_);
        for (const auto& [tap, wait] : screen.walk) {
            if (tap.x >= 0) {
                // Began and Ended are each given a frame of their own, so the game sees a press
                // and then a release. A tap with a wait of 2 seconds takes 2 + 120 steps.
                for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
                    Director::getInstance()->getEventDispatcher()->queueTouches(phase, {{0, tap}});
                    Director::getInstance()->step(1.0f / 60.0f);
                }
            }
            // Rounded rather than cut off, so that a product just below a whole number does not
            // lose a frame.
            for (int f = 0; f < static_cast<int>(std::lround(wait * 60)); ++f)
                Director::getInstance()->step(1.0f / 60.0f);
        }
    }
    // The scene goes before the app that ran it, and the store is closed before its file is
    // removed. The shared host and sound objects are cleared last, so that the next session starts
    // without them.
    ~GameSession() {
        Director::getInstance()->reset();
        app_.reset();
        felquist::resetGameState();
        SettingsStore::shared().close();
        std::filesystem::remove(store_);
        HostBridge::setShared(nullptr);
        SoundEngine::setShared(nullptr);
    }
    bool ok() const { return ok_; }
    // The node belongs to the director and is gone once the session ends; do not keep the pointer
    // longer.
    const Node* scene() const { return Director::getInstance()->getRunningScene(); }

private:
    Platform platform_ = headlessPlatform();
    std::unique_ptr<Application> app_;
    std::filesystem::path store_;
    bool ok_ = false;
};

/// A software renderer on its own 1024 x 768 RGBA surface.
struct SoftwareTarget {
    // The members are initialised in this order, so the surface exists when the renderer is made
    // for it. Either pointer is null if SDL could not create it, and users need to check
    // `renderer`.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    ~SoftwareTarget() {
        // The renderer goes first because it draws into the surface.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

// --- the baseline ----------------------------------------------------------------

/// One picture of the bare loop: where it goes, turned and tinted how.
struct Copy {
    // Borrowed from the BareLoop, which destroys it; several copies may share one texture.
    SDL_Texture* texture;
    SDL_Rect source;
    // The upright box in output pixels, with y pointing down. SDL turns it clockwise by `angle`
    // about its centre.
    SDL_FRect target;
    double angle;
    SDL_RendererFlip flip;
    SDL_Color tint;
    SDL_BlendMode blend;
};

/// The screen's pictures as plain copies, with textures of their own.
class BareLoop {
public:
    // All tree walking and geometry happen here, so that draw() has only SDL calls to make. Later
    // changes to the scene do not show.
    BareLoop(SDL_Renderer* renderer, const Node* scene) : renderer_(renderer) {
        SDL_GetRendererOutputSize(renderer, &outW_, &outH_);
        if (scene) visit(scene, Affine{}, 255);
    }
    ~BareLoop() {
        for (auto& [texture, sdl] : textures_) SDL_DestroyTexture(sdl);
    }
    void draw() {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        // The blend mode and tint belong to the texture, and copies share textures, so they are
        // set anew for every copy; otherwise one particle's colour would carry over to the next.
        // The finished picture is not presented here: that is left to the caller.
        for (const Copy& c : copies_) {
            SDL_SetTextureBlendMode(c.texture, c.blend);
            SDL_SetTextureColorMod(c.texture, c.tint.r, c.tint.g, c.tint.b);
            SDL_SetTextureAlphaMod(c.texture, c.tint.a);
            SDL_RenderCopyExF(renderer_, c.texture, &c.source, &c.target, c.angle, nullptr, c.flip);
        }
    }
    std::size_t size() const { return copies_.size(); }

private:
    // Makes one SDL texture for each engine texture, found again by address, so a picture used by
    // many nodes is uploaded once. Returns null when the engine texture holds no pixels, and the
    // callers then leave the picture out.
    SDL_Texture* textureOf(const Texture& texture) {
        for (auto& [t, sdl] : textures_) {
            if (t == &texture) return sdl;
        }
        const auto& pixels = texture.pixels();
        if (pixels.empty()) return nullptr;
        SDL_Texture* sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             texture.width(), texture.height());
        // Four bytes per pixel: a row of 100 pixels is 400 bytes.
        SDL_UpdateTexture(sdl, nullptr, pixels.data(), texture.width() * 4);
        SDL_SetTextureScaleMode(sdl, SDL_ScaleModeLinear);
        textures_.emplace_back(&texture, sdl);
        return sdl;
    }
    // Scales from design size to output size and turns y over, because the scene counts y upwards
    // and SDL downwards. With both sizes at 1024 x 768, (100, 200) becomes (100, 568).
    Vec2 toPixels(const Affine& world, Vec2 p) const {
        const Size design = Director::getInstance()->getWinSize();
        const Vec2 d = world.apply(p);
        return {d.x * static_cast<float>(outW_) / design.width,
                static_cast<float>(outH_) - d.y * static_cast<float>(outH_) / design.height};
    }
    void add(SDL_Texture* texture, const Affine& world, Rect quad, SDL_Rect source, SDL_Color tint,
             SDL_BlendMode blend) {
        // The corners run from bottom left through bottom right and top right to top left, as seen
        // before the transform. Side lengths, centre and angle are worked out from them, since SDL
        // wants an upright box and a turn instead of four points.
        const Vec2 p0 = toPixels(world, {quad.minX(), quad.minY()});
        const Vec2 p1 = toPixels(world, {quad.maxX(), quad.minY()});
        const Vec2 p2 = toPixels(world, {quad.maxX(), quad.maxY()});
        const Vec2 p3 = toPixels(world, {quad.minX(), quad.maxY()});
        const float w = std::hypot(p1.x - p0.x, p1.y - p0.y), h = std::hypot(p3.x - p0.x, p3.y - p0.y);
        const float cx = (p0.x + p2.x) / 2, cy = (p0.y + p2.y) / 2;
        // Both edges are rounded and the size is taken from the rounded edges. With centre 10.2
        // and width 5.5 they are 7.45 and 12.95, which gives 7 to 13 and a width of 6.
        const float left = std::round(cx - w / 2), top = std::round(cy - h / 2);
        // With y pointing down, the cross product of the bottom and left sides is negative for an
        // unmirrored picture and positive for a mirrored one. A picture mirrored left to right
        // gets an angle of 180 from its bottom edge, and a vertical flip with that half turn is
        // the same mirror image.
        const bool mirrored = (p1.x - p0.x) * (p3.y - p0.y) - (p1.y - p0.y) * (p3.x - p0.x) > 0;
        copies_.push_back({texture,
                           source,
                           {left, top, std::round(cx + w / 2) - left, std::round(cy + h / 2) - top},
                           std::atan2(p1.y - p0.y, p1.x - p0.x) * 180.0 / std::numbers::pi,
                           mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE,
                           tint,
                           blend});
    }
    // Adds the copies in drawing order: children below z 0, the node itself, then the other
    // children. This relies on the child list being sorted by z. An invisible node hides its whole
    // subtree.
    void visit(const Node* node, const Affine& parent, int parentAlpha) {
        if (!node->isVisible()) return;
        // Opacity is passed down by multiplying: 128 under a parent of 128 gives 64.
        const int alpha = node->getOpacity() * parentAlpha / 255;
        const Affine world = parent * node->nodeToParentTransform();
        const auto& children = node->getChildren();
        std::size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(children[i], world, alpha);
        const Size size = node->getContentSize();
        const Uint8 a = static_cast<Uint8>(alpha);
        if (node->kind() == NodeKind::Sprite && alpha > 0 && size.width > 0 && size.height > 0) {
            const auto* sprite = static_cast<const Sprite*>(node);
            if (sprite->getTexture()) {
                if (SDL_Texture* t = textureOf(*sprite->getTexture())) {
                    const Rect& r = sprite->getTextureRect();
                    add(t, world, {0, 0, size.width, size.height},
                        {static_cast<int>(r.minX()), static_cast<int>(r.minY()), static_cast<int>(r.size.width),
                         static_cast<int>(r.size.height)},
                        {255, 255, 255, a}, SDL_BLENDMODE_BLEND);
                }
            }
        } else if (node->kind() == NodeKind::ProgressBar && alpha > 0) {
            const auto* bar = static_cast<const ProgressBar*>(node);
            // The target and the source are cut by the same fraction, so the bar is revealed from
            // the left and not squeezed: at 25 percent, a texture 200 pixels wide shows its first
            // 50 pixels.
            const float fraction = bar->getPercentage() / 100.0f;
            if (bar->getTexture() && fraction > 0) {
                if (SDL_Texture* t = textureOf(*bar->getTexture())) {
                    add(t, world, {0, 0, size.width * fraction, size.height},
                        {0, 0, static_cast<int>(std::lround(static_cast<float>(bar->getTexture()->width()) * fraction)),
                         bar->getTexture()->height()},
                        {255, 255, 255, a}, SDL_BLENDMODE_BLEND);
                }
            }
        } else if (node->kind() == NodeKind::Particles && alpha > 0) {
            const auto* system = static_cast<const ParticleSystem*>(node);
            SDL_Texture* t = system->getTexture() ? textureOf(*system->getTexture()) : nullptr;
            const SDL_BlendMode blend =
                system->emitter().config().blendFuncDestination == 1 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
            for (const Particle& p : system->emitter().particles()) {
                if (!t || p.size <= 0) continue;
                // Clamped before the conversion, because a value above 1 would not fit in a byte
                // and would wrap round.
                const auto channel = [](float v) {
                    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
                };
                const SDL_Color tint{
                    channel(p.color.r), channel(p.color.g), channel(p.color.b),
                    static_cast<Uint8>(std::lround(std::clamp(p.color.a, 0.0f, 1.0f) * static_cast<float>(alpha)))};
                const float radians = p.rotation * std::numbers::pi_v<float> / 180.0f;
                // Turns a square with sides of 1 about its middle, scales it to the particle's
                // size and moves it to the particle's position.
                const Affine local{std::cos(radians) * p.size,
                                   -std::sin(radians) * p.size,
                                   std::sin(radians) * p.size,
                                   std::cos(radians) * p.size,
                                   p.position.x,
                                   p.position.y};
                int tw = 0, th = 0;
                SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
                // Uses `parent` and not `world`: particle positions are taken as points in the
                // parent's space, so the system's own transform is left out.
                add(t, parent * local, {-0.5f, -0.5f, 1, 1}, {0, 0, tw, th}, tint, blend);
            }
        }
        // Carries on from the index where the first loop stopped, so no child is visited twice.
        for (; i < children.size(); ++i) visit(children[i], world, alpha);
    }

    // Not owned.
    SDL_Renderer* renderer_;
    int outW_ = kWidth, outH_ = kHeight;
    // The engine texture's address serves only as a key for textureOf; the SDL texture beside it
    // is owned here.
    std::vector<std::pair<const Texture*, SDL_Texture*>> textures_;
    std::vector<Copy> copies_;
};

}  // namespace felquist::bench
