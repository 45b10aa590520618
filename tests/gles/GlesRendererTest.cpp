// The GL ES 2.0 renderer on small scenes: agreement with the software renderer,
// batching, pictures too large for the GL, context loss and other aspects.
#include <GLES2/gl2.h>
#include <SDL.h>

#include <chrono>
#include <sstream>

#include "engine/backend/gles/EglOffscreen.h"
#include "engine/backend/gles/GlesRenderer.h"
#include "engine/director/Preload.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/sdl/Offscreen.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "tests/gles/Agreement.h"
#include "tests/render/RenderFixture.h"

namespace fq::test {
namespace {

class GlesRendererTest : public SceneTest {
public:  // the scene builders of the table use the helpers
    void SetUp() override {
        SceneTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test draws without a
        // context.
        ASSERT_TRUE(egl_.open(1024, 768)) << "no EGL GL ES 2.0 context (Mesa's libegl-mesa0 and libgl1-mesa-dri)";
    }

    /// A system of long-lived squares of 20 points, red or from no picture (white).
    ParticleSystem* particles(int blendDestination, bool picture) {
        assets_.png("dot.png", 8, 8, kWhite);
        std::ostringstream plist;
        // Start and finish keys hold equal values, so a particle's size and colour do not depend
        // on its age. With a lifespan of 5 s, none expires in the 0.5 s the tests advance.
        plist << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
              << "<key>maxParticles</key><integer>30</integer><key>particleLifespan</key><real>5</real>"
              << "<key>startParticleSize</key><real>20</real><key>finishParticleSize</key><real>20</real>"
              << "<key>startColorRed</key><real>1</real><key>startColorAlpha</key><real>0.8</real>"
              << "<key>finishColorRed</key><real>1</real><key>finishColorAlpha</key><real>0.8</real>"
              << "<key>sourcePositionVariancex</key><real>40</real>"
              << "<key>blendFuncSource</key><integer>770</integer>"
              << "<key>blendFuncDestination</key><integer>" << blendDestination << "</integer>"
              << (picture ? "<key>textureFileName</key><string>dot.png</string>" : "") << "</dict></plist>";
        assets_.file("p.plist", plist.str());
        return ParticleSystem::create("p.plist");
    }

    // Draws one frame and reads it back into image_. The result is a reference to that member, so
    // the next draw() overwrites it; a caller who needs the old pixels must copy them. The default
    // size matches the surface opened in SetUp.
    const Image& draw(int width = 1024, int height = 768) {
        renderer_.drawFrame(scene_, width, height);
        // glGetError clears the flag it returns, so asking after each frame ties an error to that
        // frame.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_TRUE(egl_.read(image_));
        return image_;
    }

    ::testing::AssertionResult agreesWithSoftware() {
        draw();
        Image software;
        const std::unique_ptr<SoftwareImageTarget> target = SoftwareImageTarget::open({1024, 768});
        if (!target || !target->shoot(scene_, software)) return ::testing::AssertionFailure() << "no software drawing";
        DrawList list;
        list.build(scene_);
        ::testing::AssertionResult result = withinLimits(compare(image_, software, list));
        if (const char* dir = std::getenv("FELQUIST_GLES_DIFF_DIR"); dir && !result) {
            static int n = 0;
            writePng(std::string(dir) + "/" + std::to_string(++n) + "-gles.png", image_);
            writePng(std::string(dir) + "/" + std::to_string(n) + "-software.png", software);
        }
        return result;
    }

    TempAssets assets_;
    // Members are destroyed in reverse order, so renderer_ goes while egl_ still exists. Keep the
    // renderer declared after the context.
    EglOffscreen egl_;
    GlesRenderer renderer_;
    Image image_;
};

// A picture whose every corner differs, so a wrong turn or mirror shows; smooth,
// so the software renderer's rounding of scaled edges does not.
TexturePtr picture(int w, int h) {
    // Red grows with x, green with y, and alpha falls with x, so blending varies over the picture
    // too. At w = 128 the last column has red 127 * 255 / 128 = 253 and alpha 255 - 99 = 156.
    return Texture::fromPixels("gradient", w, h, paint(w, h, [w, h](int x, int y) {
                                   return Color4B{static_cast<std::uint8_t>(x * 255 / w),
                                                  static_cast<std::uint8_t>(y * 255 / h), 90,
                                                  static_cast<std::uint8_t>(255 - x * 100 / w)};
                               }));
}

TEST_F(GlesRendererTest, DrawsWhatTheSoftwareRendererDraws) {
    struct Case {
        const char* name;
        void (*build)(GlesRendererTest& t, Scene* scene);
    };
    // The builders capture nothing, which lets them convert to plain function pointers; the
    // fixture therefore comes in as a parameter.
    const Case cases[] = {
        {"an upright sprite",
         [](GlesRendererTest& t, Scene*) {
             t.sprite(picture(128, 64), {300, 200});
         }},
        {"turned, scaled and mirrored sprites",
         [](GlesRendererTest& t, Scene*) {
             t.sprite(picture(100, 100), {200, 500})->setRotation(30);
             t.sprite(picture(64, 32), {600, 300})->setScale(3.5f, 2.0f);
             t.sprite(picture(64, 64), {800, 600})->setScaleX(-1.5f);
         }},
        {"opacity cascades, hidden subtrees, children below their parent",
         [](GlesRendererTest& t, Scene* scene) {
             Node* group = Node::create();
             group->setOpacity(128);
             scene->addChild(group);
             Sprite* parent = t.sprite(solid(200, 200, kRed), {500, 400}, group);
             parent->setOpacity(200);
             Sprite* below = t.sprite(solid(300, 100, kGreen), {100, 100}, parent);
             below->setLocalZOrder(-1);
             t.sprite(solid(100, 300, kBlue), {100, 100}, parent);
             Node* hidden = Node::create();
             hidden->setVisible(false);
             scene->addChild(hidden);
             t.sprite(solid(400, 400, kWhite), {512, 384}, hidden);
         }},
        {"a texture rect and a progress bar",
         [](GlesRendererTest& t, Scene* scene) {
             Sprite* s = t.sprite(picture(128, 128), {300, 300});
             s->setTextureRect({32, 16, 64, 96});
             t.assets_.png("bar.png", 300, 40, kGreen);
             auto* bar = ProgressBar::create("bar.png");
             bar->setPosition(600, 600);
             bar->setPercentage(37);
             scene->addChild(bar);
         }},
        {"additive and blended particles, with and without a picture",
         [](GlesRendererTest& t, Scene* scene) {
             t.sprite(solid(400, 300, kBlue), {512, 384});
             for (int i = 0; i < 4; ++i) {
                 // Four systems cover all four pairings: i = 0 is blended with a picture, 1
                 // additive with a picture, 2 blended without one, 3 additive without one.
                 ParticleSystem* p = t.particles(i % 2 ? 1 : 771, i < 2);
                 ASSERT_NE(p, nullptr);
                 p->setPosition(250.0f + 180.0f * static_cast<float>(i), 384);
                 scene->addChild(p);
                 // A system needs some time behind it before it has particles to compare.
                 p->advance(0.5f);
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one scene, so the sprites of the case before must go first.
        scene_->removeAllChildren();
        c.build(*this, scene_);
        EXPECT_TRUE(agreesWithSoftware());
    }
}

TEST_F(GlesRendererTest, ConsecutiveQuadsOfOneTextureAndBlendAreOneDrawCall) {
    const TexturePtr a = solid(20, 20, kRed), b = solid(20, 20, kGreen);
    // The sprites stand 30 apart and are 20 wide, so quads need not touch to share a call.
    for (float i = 0; i < 5; ++i) sprite(a, {50.0f + 30 * i, 100});
    draw();
    EXPECT_EQ(renderer_.lastFrame().drawCalls, 1);
    EXPECT_EQ(renderer_.lastFrame().quads, 5);
    EXPECT_EQ(renderer_.lastFrame().textureUploads, 1);

    // The new b comes between quads of a in drawing order, so the last a cannot join the first
    // five without being drawn too early. The upload count is per frame: a was uploaded in the
    // frame before and does not count again.
    sprite(b, {300, 100});
    sprite(a, {330, 100});
    draw();
    EXPECT_EQ(renderer_.lastFrame().drawCalls, 3);       // a x5, b, a
    EXPECT_EQ(renderer_.lastFrame().textureUploads, 1);  // only b is new

    scene_->removeAllChildren();
    // The additive system comes first, so the other two are neighbours. They can share a call only
    // if both use one texture, although particles() writes dot.png afresh each time.
    for (int destination : {1, 771, 771}) {
        ParticleSystem* p = particles(destination, true);
        ASSERT_NE(p, nullptr);
        scene_->addChild(p);
        p->advance(0.5f);
    }
    draw();
    EXPECT_EQ(renderer_.lastFrame().drawCalls, 2);  // the two blended systems share a call
}

TEST_F(GlesRendererTest, PictureLargerThanTheGlCanHoldDrawsNothingWithOneLogLine) {
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    ASSERT_GT(maxSize, 0);
    // One texel wider than the limit but one row high, which keeps the picture small in memory.
    Sprite* wide = sprite(solid(maxSize + 1, 1, kWhite), {512, 384});
    // Stretches the picture over the whole 1024 x 768 screen, so the middle pixel would turn white
    // if any of it were drawn.
    wide->setScale(1024.0f / static_cast<float>(maxSize + 1), 768.0f);
    sprite(solid(10, 10, kRed), {100, 100});
    draw();
    // The second frame meets the same picture again and must not log a second line.
    draw();
    EXPECT_EQ(logLinesWith("larger"), 1);
    EXPECT_EQ(image_.at(512, 384).r, 0);
    // Image rows count from the top: design y 100 lies at 768 - 100 = 668, and row 667 is just
    // above that, within the red square.
    EXPECT_EQ(image_.at(100, 667).r, 255);  // the rest still draws
    EXPECT_EQ(renderer_.lastFrame().drawCalls, 1);
}

TEST_F(GlesRendererTest, ANewContextGivesTheSamePixels) {
    sprite(picture(128, 64), {300, 200})->setRotation(15);
    sprite(solid(50, 50, kGreen), {700, 500})->setOpacity(100);
    ParticleSystem* p = particles(1, true);
    ASSERT_NE(p, nullptr);
    p->setPosition(512, 384);
    scene_->addChild(p);
    p->advance(0.5f);
    // This has to be a copy, because the draw() after the context change writes into the same
    // image_.
    const Image before = draw();

    // The old context and every object in it are gone before the renderer hears.
    ASSERT_TRUE(egl_.recreate());
    // Texture and buffer names belong to the context that made them, so the renderer must forget
    // its old ones before it draws again.
    renderer_.contextLost();
    draw();
    // Exact equality is fair here, unlike between the two renderers: the same code draws a scene
    // that has not advanced in between.
    EXPECT_EQ(image_.rgba, before.rgba);
    EXPECT_EQ(renderer_.lastFrame().textureUploads, 3);  // checker, green, the dot

    // Textures of the lost context die quietly; the new one's are freed once dropped.
    scene_->removeAllChildren();
    draw();
    EXPECT_EQ(renderer_.lastFrame().drawCalls, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GlesRendererTest, PicturesReadAheadAreUploadedAheadTheirPixelsHandedBackAndReadAgainAfterALostContext) {
    assets_.png("ahead.png", 64, 32, kRed);
    const char* const pictures[] = {"ahead.png"};
    Preload::shared().setPixelsWanted(true);
    Preload::shared().start(pictures, {});
    Preload::shared().advance(std::chrono::microseconds{1000});  // the frame it starts in reads nothing
    Preload::shared().advance(std::chrono::microseconds{1000});
    draw();
    EXPECT_EQ(renderer_.lastFrame().aheadUploads, 0) << "decoded this frame: uploaded in the next";
    Preload::shared().advance(std::chrono::microseconds{1000});
    draw();
    EXPECT_EQ(renderer_.lastFrame().aheadUploads, 1);

    Sprite* ahead = Sprite::create("ahead.png");
    EXPECT_FALSE(ahead->getTexture()->hasPixels()) << "the GL holds them now";
    ahead->setPosition(200, 200);
    scene_->addChild(ahead);
    const Image shown = draw();
    EXPECT_EQ(renderer_.lastFrame().textureUploads, 0);
    EXPECT_EQ(shown.at(200, 568).r, 255);

    ASSERT_TRUE(egl_.recreate());
    renderer_.contextLost();
    draw();
    EXPECT_EQ(renderer_.lastFrame().textureUploads, 1);
    EXPECT_EQ(image_.rgba, shown.rgba);
    EXPECT_TRUE(Log::captured().empty());
}

TEST_F(GlesRendererTest, OtherAspectsStretchTheDesignSize) {
    EglOffscreen wide;
    ASSERT_TRUE(wide.open(2400, 1080));
    // Uses a renderer of its own for the second context, declared after it so that it is destroyed
    // first.
    GlesRenderer renderer;
    // A quarter of the design in each direction, from its middle up and right.
    Sprite* s = sprite(solid(256, 192, kRed), {512 + 128, 384 + 96});
    s->setAnchorPoint({0.5f, 0.5f});
    // The axes scale separately, by 2400 / 1024 = 2.34 across and 1080 / 768 = 1.41 down, so the
    // square's 256 x 192 points become 600 x 270 pixels.
    renderer.drawFrame(scene_, 2400, 1080);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    Image image;
    ASSERT_TRUE(wide.read(image));
    ASSERT_EQ(image.width, 2400);
    // Design x 512..768 is pixels 1200..1800; design y 384..576 is rows 270..540 from the top.
    for (auto [x, y, red] : {std::tuple{1205, 275, true},
                             {1795, 535, true},
                             {1195, 400, false},
                             {1805, 400, false},
                             {1500, 265, false},
                             {1500, 545, false}}) {
        // The sample points lie about five pixels inside or outside an edge, which keeps edge
        // rounding out of the result.
        EXPECT_EQ(image.at(x, y).r == 255, red) << x << "," << y;
    }
}

// Given a picture area, both renderers stretch the design over it alone and paint the rest
// as bars: beside a 4:3 picture on a wide target, above and below it on a tall one (GL
// counts rows from the bottom).
TEST_F(GlesRendererTest, APictureAreaIsDrawnBetweenBarsByBothRenderers) {
    // The design's top-left quarter red: it must land in the area's top-left quarter.
    Sprite* s = sprite(solid(512, 384, kRed), {256, 576});
    s->setAnchorPoint({0.5f, 0.5f});
    const struct {
        int width, height;
        Rect area;
    } cases[] = {
        {1280, 720, {160, 0, 960, 720}},
        {1024, 1024, {0, 100, 1024, 768}},  // off centre, so a picture upside down on the target shows
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EglOffscreen egl;
        ASSERT_TRUE(egl.open(c.width, c.height));
        GlesRenderer gles;
        gles.setPictureArea(c.area);
        gles.drawFrame(scene_, c.width, c.height);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        Image byGles;
        ASSERT_TRUE(egl.read(byGles));

        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        Image bySoftware{c.width, c.height, {}};
        {
            SdlRenderer software(SDL_CreateSoftwareRenderer(surface));
            software.setPictureArea(c.area);
            software.drawFrame(scene_);
            SDL_RenderFlush(software.sdl());
            const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
            bySoftware.rgba.assign(bytes, bytes + static_cast<std::ptrdiff_t>(surface->pitch) * c.height);
        }
        SDL_FreeSurface(surface);

        const int left = static_cast<int>(c.area.origin.x), top = static_cast<int>(c.area.origin.y);
        const int w = static_cast<int>(c.area.size.width), h = static_cast<int>(c.area.size.height);
        const struct {
            int x, y;
            Color4B colour;
        } samples[] = {
            {left + 4, top + 4, kRed},                  // the picture's top-left corner
            {left + w / 2 - 4, top + h / 2 - 4, kRed},  // its quarter's inner corner
            {left + w / 2 + 4, top + 4, kBlack},        // the rest of the picture
            {left + 4, top + h / 2 + 4, kBlack},
            {left + w - 1, top + h - 1, kBlack},
            {0, 0, left > 0 || top > 0 ? kBarColour : kRed},  // a bar, where there are any
            {c.width - 1, c.height - 1, kBarColour},
        };
        for (const Image* image : {&byGles, &bySoftware}) {
            SCOPED_TRACE(image == &byGles ? "GL ES" : "software");
            for (const auto& p : samples) {
                const Color4B got = image->at(p.x, p.y);
                EXPECT_TRUE(got.r == p.colour.r && got.g == p.colour.g && got.b == p.colour.b)
                    << p.x << "," << p.y << ": " << int(got.r) << " " << int(got.g) << " " << int(got.b);
            }
        }
    }
}

}  // namespace
}  // namespace fq::test

namespace fq::test {
namespace {

// Shot targets come and go (one per scripted run): one that goes must free its GL objects
// in its own context, not in whichever context is current, which may hold objects of the
// same names.
TEST_F(GlesRendererTest, AShotTargetThatGoesLeavesTheOthersPicturesAlone) {
    sprite(solid(40, 40, kRed), {100, 100});
    std::unique_ptr<EglImageTarget> first = EglImageTarget::open({1024, 768});
    std::unique_ptr<EglImageTarget> second = EglImageTarget::open({1024, 768});
    ASSERT_TRUE(first && second);
    Image image;
    ASSERT_TRUE(first->shoot(scene_, image));
    ASSERT_TRUE(second->shoot(scene_, image));  // its context is current now
    first.reset();
    ASSERT_TRUE(second->shoot(scene_, image));
    const Color4B inside = image.at(110, 767 - 110);  // within the sprite, rows from the top
    EXPECT_EQ(inside.r, 255);
    EXPECT_EQ(inside.g, 0);
}

}  // namespace
}  // namespace fq::test
