// Pixels of frames drawn offscreen: placement, transforms, opacity, order,
// visibility, progress bars and particles.
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/backend/DrawList.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/sdl/Offscreen.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "tests/render/RenderFixture.h"

namespace fq::test {
namespace {

::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 2) {
    // The subtraction is done in int, so a channel of 0 against 255 gives -255 instead of wrapping
    // round, and abs() sees the true distance.
    const int d[4] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b, actual.a - expected.a};
    for (int v : d) {
        // The bound is inclusive and holds per channel: with the default of 2, 253 passes for 255
        // and 252 does not.
        if (std::abs(v) > tolerance) {
            // The unary plus turns each channel into an int, which prints as a number and not as a
            // character.
            return ::testing::AssertionFailure() << "rgba(" << +actual.r << ", " << +actual.g << ", " << +actual.b
                                                 << ", " << +actual.a << ") is not near rgba(" << +expected.r << ", "
                                                 << +expected.g << ", " << +expected.b << ", " << +expected.a << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// Tests fill scene_, call draw(), then probe with at() or allBlack(). Both read image_, which
// holds the latest frame only, so a change to the scene shows up only after another draw().
class RenderTest : public SceneTest {
protected:
    const Image& draw() {
        // Each call opens a target of its own, so a test can draw several times without one frame
        // resting on the last. The null check in the next line keeps a failed open() a plain test
        // failure.
        const std::unique_ptr<SoftwareImageTarget> target = SoftwareImageTarget::open({1024, 768});
        EXPECT_TRUE(target && target->shoot(scene_, image_));
        EXPECT_EQ(image_.width, 1024);
        EXPECT_EQ(image_.height, 768);
        return image_;
    }

    /// The drawn pixel under design point (x, y) of a 1024 x 768 design.
    Color4B at(float x, float y) const { return image_.at(static_cast<int>(x), static_cast<int>(767.5f - y)); }

    // Compares exactly, without the tolerance of near(): a single channel of 1 anywhere in the
    // frame makes it false. Alpha is left out, and an image without pixels counts as black.
    bool allBlack() const {
        for (std::size_t i = 0; i < image_.rgba.size(); i += 4) {
            if (image_.rgba[i] || image_.rgba[i + 1] || image_.rgba[i + 2]) return false;
        }
        return true;
    }

    Image image_;
};

TEST_F(RenderTest, EmptySceneIsOpaqueBlack) {
    draw();
    EXPECT_TRUE(allBlack());
    // Design y grows upwards while image rows run down. y = 0 gives int(767.5) = 767, the bottom
    // row, and y = 767 gives int(0.5) = 0, the top row, so these two probes are opposite corners
    // of the frame.
    EXPECT_TRUE(near(at(0, 0), kBlack));
    EXPECT_TRUE(near(at(1023, 767), kBlack));
}

TEST_F(RenderTest, SpriteFillsItsBoxAndNothingElse) {
    // Centred on (300, 200), the box spans 250..350 by 175..225. The probes stay 2 points inside
    // and 5 outside, so the rounding of an edge pixel cannot decide the result.
    sprite(solid(100, 50, kRed), {300, 200});
    draw();
    EXPECT_TRUE(near(at(300, 200), kRed));
    EXPECT_TRUE(near(at(252, 177), kRed));  // inside the bottom-left corner
    EXPECT_TRUE(near(at(348, 223), kRed));  // inside the top-right corner
    for (Vec2 outside : {Vec2{245, 200}, Vec2{355, 200}, Vec2{300, 170}, Vec2{300, 230}}) {
        EXPECT_TRUE(near(at(outside.x, outside.y), kBlack)) << outside.x << ", " << outside.y;
    }
}

TEST_F(RenderTest, AnchorAndParentTransformPlaceTheSprite) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2.0f);
    scene_->addChild(parent);
    Sprite* s = sprite(solid(20, 20, kGreen), {50, 50}, parent);
    // The position now names the bottom-left corner. With a centred anchor the same sprite would
    // span 180..220 and miss the probe at 238.
    s->setAnchorPoint({0, 0});
    draw();
    // Bottom-left at 100 + 2 * 50 = 200, 40 points wide.
    EXPECT_TRUE(near(at(202, 202), kGreen));
    // The far corner is at 200 + 2 * 20 = 240, so 238 is just inside and 243 just outside.
    EXPECT_TRUE(near(at(238, 238), kGreen));
    EXPECT_TRUE(near(at(197, 220), kBlack));
    EXPECT_TRUE(near(at(243, 220), kBlack));
}

TEST_F(RenderTest, DesignSpaceIsStretchedPerAxis) {
    auto view = std::make_unique<View>("test");
    // The frame stays 1024 x 768, so x is scaled by 1024 / 512 = 2 and y by 768 / 768 = 1. at()
    // does not know this design size: the probes below are in frame pixels, counted from the
    // bottom.
    view->setDesignResolutionSize(512, 768, View::Policy::ExactFit);
    Director::getInstance()->setView(std::move(view));
    sprite(solid(10, 10, kRed), {100, 100});
    draw();
    // x doubles (design 95..105 -> pixels 190..210), y stays.
    EXPECT_TRUE(near(at(192, 96), kRed));
    EXPECT_TRUE(near(at(208, 104), kRed));
    EXPECT_TRUE(near(at(186, 100), kBlack));
    EXPECT_TRUE(near(at(214, 100), kBlack));
    // The top edge is at 105. A height doubled about its centre would reach 110 and cover this
    // probe.
    EXPECT_TRUE(near(at(200, 107), kBlack));
}

TEST_F(RenderTest, RotationTurnsClockwise) {
    // A bar 200 wide and 10 high, turned 90 degrees, stands upright.
    Sprite* bar = sprite(solid(200, 10, kGreen), {512, 384});
    bar->setRotation(90);
    draw();
    // Upright, the bar spans y 284..484 and x 507..517. Left unturned it would fail all four
    // probes. One colour cannot tell the direction of the turn, which is why the next test uses
    // two.
    EXPECT_TRUE(near(at(512, 384 + 90), kGreen));
    EXPECT_TRUE(near(at(512, 384 - 90), kGreen));
    EXPECT_TRUE(near(at(512 + 90, 384), kBlack));
    EXPECT_TRUE(near(at(512 - 90, 384), kBlack));
}

TEST_F(RenderTest, RotationSidesFollowTheClock) {
    // Left half red, right half blue: turned 90 degrees clockwise the red half is on top.
    auto picture =
        Texture::fromPixels("halves", 100, 20, paint(100, 20, [](int x, int) { return x < 50 ? kRed : kBlue; }));
    sprite(picture, {512, 384})->setRotation(90);
    draw();
    // Each half is 50 long, so its centre lies 25 from the middle of the sprite. A
    // counterclockwise turn would swap the two colours.
    EXPECT_TRUE(near(at(512, 384 + 25), kRed));
    EXPECT_TRUE(near(at(512, 384 - 25), kBlue));
}

TEST_F(RenderTest, PictureRowsAndNegativeScales) {
    // Red in the picture's top-left quadrant (rows run top to bottom), blue elsewhere.
    auto picture = Texture::fromPixels("quadrant", 100, 100,
                                       paint(100, 100, [](int x, int y) { return x < 50 && y < 50 ? kRed : kBlue; }));
    struct Case {
        float sx, sy;
        Vec2 red;  // offset from the centre of the quadrant drawn red
    };
    for (const Case& c :
         {Case{1, 1, {-25, 25}}, Case{-1, 1, {25, 25}}, Case{1, -1, {-25, -25}}, Case{-1, -1, {25, -25}}}) {
        SCOPED_TRACE(testing::Message() << "scale " << c.sx << ", " << c.sy);
        // Clears the sprite of the previous case, so each scale is judged on its own.
        scene_->removeAllChildren();
        sprite(picture, {512, 384})->setScale(c.sx, c.sy);
        draw();
        EXPECT_TRUE(near(at(512 + c.red.x, 384 + c.red.y), kRed));
        // The quadrants beside the red one, across each axis, must be blue. A flip on the wrong
        // axis, or on none, puts blue where red is expected.
        EXPECT_TRUE(near(at(512 - c.red.x, 384 + c.red.y), kBlue));
        EXPECT_TRUE(near(at(512 + c.red.x, 384 - c.red.y), kBlue));
    }
}

TEST_F(RenderTest, TextureRectOriginIsTopLeft) {
    auto picture = Texture::fromPixels("quadrant", 100, 100,
                                       paint(100, 100, [](int x, int y) { return x < 50 && y < 50 ? kRed : kBlue; }));
    Sprite* top = sprite(picture, {300, 384});
    // The rect's y counts down from the top row: y = 0 cuts out the red quadrant and y = 50 the
    // blue one below it. Counted from the bottom, the two sprites would swap colours.
    top->setTextureRect({0, 0, 50, 50});
    Sprite* bottom = sprite(picture, {600, 384});
    bottom->setTextureRect({0, 50, 50, 50});
    draw();
    // Probes near two opposite corners as well as the centre catch a rect that is shifted and
    // takes in part of a neighbouring quadrant.
    for (Vec2 d : {Vec2{-20, -20}, Vec2{20, 20}, Vec2{0, 0}}) {
        EXPECT_TRUE(near(at(300 + d.x, 384 + d.y), kRed));
        EXPECT_TRUE(near(at(600 + d.x, 384 + d.y), kBlue));
    }
    // The box shrinks with the rect to 275..325. At the picture's full width it would reach 350
    // and show blue here.
    EXPECT_TRUE(near(at(300 + 30, 384), kBlack));  // the sprite is 50 wide
}

TEST_F(RenderTest, OpacityCascadesOverBlack) {
    Sprite* half = sprite(solid(40, 40, kWhite), {200, 200});
    half->setOpacity(128);
    Node* parent = Node::create();
    parent->setOpacity(128);
    scene_->addChild(parent);
    sprite(solid(40, 40, kWhite), {400, 200}, parent)->setOpacity(128);  // 128 * 128 / 255 = 64
    sprite(solid(40, 40, kWhite), {600, 200}, parent);                   // own 255: 128
    draw();
    EXPECT_TRUE(near(at(200, 200), {128, 128, 128, 255}, 3));
    // The exact value is 64.25, and the tolerance of 3 leaves room for rounding. Alpha stays 255
    // because the frame itself is opaque, however translucent the sprite.
    EXPECT_TRUE(near(at(400, 200), {64, 64, 64, 255}, 3));
    EXPECT_TRUE(near(at(600, 200), {128, 128, 128, 255}, 3));
    // The product is used for drawing only; the parent keeps the opacity it was given.
    EXPECT_EQ(parent->getOpacity(), 128);
}

TEST_F(RenderTest, PictureAlphaBlendsStraight) {
    sprite(solid(40, 40, kBlue), {200, 200});
    sprite(solid(40, 40, {255, 0, 0, 128}), {200, 200});
    draw();
    // Red gives 255 * 128 / 255 = 128 and the blue below keeps 255 * 127 / 255 = 127. If the
    // colour were taken as already multiplied by its alpha, red would stay at 255.
    EXPECT_TRUE(near(at(200, 200), {128, 0, 127, 255}, 3));
}

TEST_F(RenderTest, ZOrderDecidesWhatIsOnTop) {
    struct Case {
        const char* name;
        int firstZ, secondZ;
        Color4B top;  // first is red, second blue
    };
    for (const Case& c : {Case{"ties by insertion", 0, 0, kBlue}, Case{"higher z first added", 1, 0, kRed},
                          Case{"higher z last added", -1, 3, kBlue}}) {
        SCOPED_TRACE(c.name);
        scene_->removeAllChildren();
        Sprite* first = sprite(solid(40, 40, kRed), {200, 200});
        first->setLocalZOrder(c.firstZ);
        // The first sprite gets its z order after it was added, the second through addChild(), so
        // both ways of setting it are covered.
        Sprite* second = Sprite::create();
        second->setTexture(solid(40, 40, kBlue));
        second->setPosition(200, 200);
        scene_->addChild(second, c.secondZ);
        draw();
        EXPECT_TRUE(near(at(200, 200), c.top));
    }
}

TEST_F(RenderTest, NegativeZChildDrawsBelowItsParent) {
    Sprite* parent = sprite(solid(40, 40, kRed), {300, 300});
    Sprite* below = Sprite::create();
    below->setTexture(solid(40, 40, kBlue));
    below->setPosition(20, 20);  // parent's centre, in the parent's space
    parent->addChild(below, -1);
    // The same pair with z 0 instead of -1: the child now covers its parent, which shows that the
    // sign alone makes the difference.
    Sprite* other = sprite(solid(40, 40, kRed), {600, 300});
    Sprite* above = Sprite::create();
    above->setTexture(solid(40, 40, kBlue));
    above->setPosition(20, 20);
    other->addChild(above, 0);
    draw();
    EXPECT_TRUE(near(at(300, 300), kRed));
    EXPECT_TRUE(near(at(600, 300), kBlue));
}

TEST_F(RenderTest, HiddenParentHidesItsSubtree) {
    Node* parent = Node::create();
    scene_->addChild(parent);
    Sprite* child = sprite(solid(40, 40, kRed), {200, 200}, parent);
    // Centred on the child's bottom-left corner, this one sticks out of the child's box and would
    // be seen if only the child itself were hidden.
    sprite(solid(40, 40, kGreen), {0, 0}, child);
    parent->setVisible(false);
    draw();
    EXPECT_TRUE(allBlack());
    parent->setVisible(true);
    // Now the node in the middle is hidden under a visible parent, and the green sprite has to
    // vanish with it.
    child->setVisible(false);
    draw();
    EXPECT_TRUE(allBlack());
}

TEST_F(RenderTest, ThingsThatDrawNothing) {
    // Each case with a position has its own spot, so whatever is drawn by mistake is not hidden
    // behind another. In turn: an empty texture rect, zero scale, zero opacity, a texture without
    // pixels and a sprite without a texture.
    Sprite* empty = sprite(solid(40, 40, kRed), {200, 200});
    empty->setTextureRect({0, 0, 0, 0});
    sprite(solid(40, 40, kRed), {400, 200})->setScale(0);
    sprite(solid(40, 40, kRed), {600, 200})->setOpacity(0);
    sprite(Texture::fromPixels("undecodable", 40, 40, {}), {800, 200});
    scene_->addChild(Sprite::create());
    draw();
    EXPECT_TRUE(allBlack());
}

// A picture over the whole design leaves out what it covers, when nothing of it shows through.
TEST_F(RenderTest, WhatAnOpaqueFullScreenPictureCoversIsLeftOut) {
    struct Case {
        const char* what;
        Color4B cover;  // the covering picture's colour
        int opacity;
        float width;  // of the design it spans
        float rotation;
        bool below;  // the sprite under it is still drawn
    };
    const Case cases[] = {
        {"opaque over all", kBlue, 255, 1024, 0, false},
        {"turned half a turn", kBlue, 255, 1024, 180, false},
        {"a translucent picture", {0, 0, 255, 254}, 255, 1024, 0, true},
        {"drawn at less than full opacity", kBlue, 254, 1024, 0, true},
        {"a unit short of the width", kBlue, 255, 1023, 0, true},
        {"turned a little", kBlue, 255, 1024, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene_->removeAllChildren();
        sprite(solid(40, 40, kRed), {100, 100});
        Sprite* cover = sprite(solid(64, 48, c.cover), {512, 384});
        // 64 * 16 = 1024 and 48 * 16 = 768, so a factor of 16 on both axes spans the design
        // exactly. Half a turn maps that box onto itself, while one degree uncovers the corners.
        cover->setScale(c.width / 64.0f, 16.0f);
        cover->setOpacity(static_cast<std::uint8_t>(c.opacity));
        cover->setRotation(c.rotation);
        sprite(solid(40, 40, kGreen), {900, 100});  // above it: drawn
        // Looks at the draw list and not at pixels, since a sprite hidden under an opaque cover
        // looks the same whether it was drawn or left out.
        DrawList list;
        list.build(scene_);
        ASSERT_FALSE(list.batches().empty());
        // The three sprites make one batch each; leaving out the red one leaves the cover and the
        // green sprite.
        EXPECT_EQ(list.batches().size(), c.below ? 3u : 2u);
        // The last batch must end where the quads end, so dropping the covered sprite leaves the
        // batch ranges in step with the quads.
        EXPECT_EQ(list.batches().back().first + list.batches().back().count, list.quads().size());
    }
}

TEST_F(RenderTest, ProgressBarShowsItsLeftPart) {
    TempAssets assets;
    assets.png("bar.png", 200, 20, kGreen);
    auto* bar = ProgressBar::create("bar.png");
    bar->setPosition(512, 384);
    scene_->addChild(bar);
    bar->setPercentage(50);
    draw();
    // The full bar spans 412..612 and half of it 412..512. A bar shrunk about its centre would
    // span 462..562 and fail here and at 512 + 5.
    EXPECT_TRUE(near(at(512 - 95, 384), kGreen));
    EXPECT_TRUE(near(at(512 - 5, 384), kGreen));
    EXPECT_TRUE(near(at(512 + 5, 384), kBlack));
    EXPECT_TRUE(near(at(512 + 95, 384), kBlack));
    bar->setPercentage(0);
    draw();
    EXPECT_TRUE(allBlack());
}

class ParticleRenderTest : public RenderTest {
protected:
    /// A system of still red squares of 20 points that live for a long time.
    ParticleSystem* redSquares(int blendDestination) {
        // The dot is white, so the red comes from the plist's colours alone. Start and finish
        // values are equal, so a particle looks the same at any age.
        assets_.png("dot.png", 8, 8, kWhite);
        std::ostringstream plist;
        plist << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
              << "<key>maxParticles</key><integer>50</integer>"
              << "<key>particleLifespan</key><real>5</real>"
              << "<key>startParticleSize</key><real>20</real>"
              << "<key>finishParticleSize</key><real>20</real>"
              << "<key>startColorRed</key><real>1</real><key>startColorAlpha</key><real>1</real>"
              << "<key>finishColorRed</key><real>1</real><key>finishColorAlpha</key><real>1</real>"
              << "<key>blendFuncSource</key><integer>770</integer>"
              << "<key>blendFuncDestination</key><integer>" << blendDestination << "</integer>"
              << "<key>textureFileName</key><string>dot.png</string>"
              << "</dict></plist>";
        // A second call writes the same name again with its own blendDestination, so create() has
        // to come after this line.
        assets_.file("red.plist", plist.str());
        return ParticleSystem::create("red.plist");
    }

    TempAssets assets_;
};

TEST_F(ParticleRenderTest, ParticlesDrawAtTheirPlaceInTheParentSpace) {
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    scene_->addChild(parent);
    ParticleSystem* system = redSquares(771);
    ASSERT_NE(system, nullptr);
    system->setPosition(400, 300);
    parent->addChild(system);
    system->advance(0.5f);
    // Tells a system that has emitted nothing yet from one that draws in the wrong place.
    ASSERT_GT(system->getParticleCount(), 0u);
    draw();
    // 100 + 400 = 500 and 50 + 300 = 350. A 20 point square covers 490..510, so the probe at 515
    // is clear of it.
    EXPECT_TRUE(near(at(500, 350), kRed));
    EXPECT_TRUE(near(at(500 + 15, 350), kBlack));
    EXPECT_TRUE(near(at(400, 300), kBlack));  // not where the system's own transform would put them
}

TEST_F(ParticleRenderTest, AdditiveBlendingAddsToWhatIsBelow) {
    struct Case {
        int destination;
        Color4B expected;
    };
    // With destination 1 the blue below is kept and red is added, giving magenta; channels stop at
    // 255, however many particles overlap. With 771 an opaque particle replaces the blue.
    for (const Case& c : {Case{1, {255, 0, 255, 255}}, Case{771, kRed}}) {
        SCOPED_TRACE(c.destination);
        scene_->removeAllChildren();
        sprite(solid(60, 60, kBlue), {300, 300});
        ParticleSystem* system = redSquares(c.destination);
        ASSERT_NE(system, nullptr);
        system->setPosition(300, 300);
        scene_->addChild(system);
        system->advance(0.5f);
        draw();
        EXPECT_TRUE(near(at(300, 300), c.expected));
    }
}

}  // namespace
}  // namespace fq::test
