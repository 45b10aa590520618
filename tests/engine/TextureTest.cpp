/*
 * Checks how sprites, the shared texture cache and the progress bar treat good, broken and absent
 * pictures. The tests write the files they need into a temporary asset folder, create nodes by
 * file name and read back size, name and texture. Failures are judged from two records: the
 * captured log and, in strict mode, the list of asset problems.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "tests/engine/EngineFixture.h"

namespace fq::test {
namespace {

class Pictures : public EngineTest {
protected:
    TempAssets assets_;
};

TEST_F(Pictures, SizeComesFromThePicture) {
    assets_.png("odd.png", 37, 21);
    Sprite* sprite = Sprite::create("odd.png");
    EXPECT_EQ(sprite->getContentSize(), Size(37, 21));
    EXPECT_EQ(sprite->getFileName(), "odd.png");
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTexture()->width(), 37);
    EXPECT_EQ(sprite->getTexture()->height(), 21);
    // Four bytes per pixel with no row padding: 37 * 21 * 4 = 3108. The odd width would expose any
    // padding.
    EXPECT_EQ(sprite->getTexture()->pixels().size(), 37u * 21u * 4u);
    EXPECT_TRUE(Log::captured().empty());
}

TEST_F(Pictures, AFileIsLoadedOnceAndShared) {
    assets_.png("shared.png", 8, 8);
    Sprite* a = Sprite::create("shared.png");
    Sprite* b = Sprite::create("shared.png");
    // Comparing raw pointers proves one shared object, not merely two textures with equal pixels.
    EXPECT_EQ(a->getTexture().get(), b->getTexture().get());
    EXPECT_EQ(TextureCache::shared().addImage("shared.png").get(), a->getTexture().get());
}

TEST_F(Pictures, UnloadablePictureGivesAnEmptySpriteAndOneLogLine) {
    assets_.file("garbage.png", "not a png at all");
    // The explicit length 16 is needed because the literal holds zero bytes, which would otherwise
    // end the string after the signature. What remains is the 8-byte PNG signature, a chunk length
    // and the IHDR tag, with no header data.
    assets_.file("truncated.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16));
    assets_.file("empty.png", "");
    // A whole picture cut short: its header reads fine, its pixels do not.
    assets_.png("whole.png", 64, 64);
    std::string whole;
    {
        std::ifstream in(assets_.dir() / "whole.png", std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), {});
    }
    assets_.file("cut.png", whole.substr(0, whole.size() / 2));
    std::filesystem::create_directory(assets_.dir() / "folder.png");
    ASSERT_EQ(::mkfifo((assets_.dir() / "pipe.png").c_str(), 0644), 0);  // would block a plain open()
    for (const char* name :
         {"missing.png", "garbage.png", "truncated.png", "empty.png", "cut.png", "folder.png", "pipe.png"}) {
        SCOPED_TRACE(name);
        // Clearing per name makes the count of one below belong to this name alone.
        Log::clearCaptured();
        Sprite* sprite = Sprite::create(name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getTexture(), nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
        EXPECT_EQ(sprite->getFileName(), "");
        ASSERT_EQ(Log::captured().size(), 1u);
        EXPECT_NE(Log::captured()[0].find(name), std::string::npos);
        // The cache returns null for a failed name, and neither this call nor the next create adds
        // a second log line.
        EXPECT_EQ(TextureCache::shared().addImage(name), nullptr);
        Sprite::create(name);
        EXPECT_EQ(Log::captured().size(), 1u) << "logged once per name";
    }
}

TEST_F(Pictures, EmptyNameGivesAnEmptySpriteWithoutALogLine) {
    Sprite* sprite = Sprite::create("");
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    EXPECT_TRUE(Log::captured().empty());
    EXPECT_EQ(Sprite::create()->getContentSize(), Size(0, 0));
}

TEST_F(Pictures, StrictModeRecordsMissingAndUndecodableFiles) {
    assets_.png("here.png", 2, 2);
    assets_.file("bad.png", "not a png");
    Assets::setStrict(true);
    Sprite::create("here.png");
    Sprite::create("gone.png");
    Sprite::create("bad.png");
    Sprite::create("");
    // The good picture and the empty name leave no entry, so four creates give two problems, in
    // the order of the calls. The assertion also guards the indexing below.
    ASSERT_EQ(Assets::problems().size(), 2u);
    EXPECT_EQ(Assets::problems()[0].file, "gone.png");
    EXPECT_FALSE(Assets::problems()[0].undecodable);
    EXPECT_EQ(Assets::problems()[1].file, "bad.png");
    EXPECT_TRUE(Assets::problems()[1].undecodable);
}

TEST_F(Pictures, SetTextureKeepsTheShownRectangleExceptOnAnEmptySprite) {
    assets_.png("big.png", 64, 32);
    assets_.png("other.png", 16, 16);
    Sprite* empty = Sprite::create();
    empty->setTexture("big.png");
    EXPECT_EQ(empty->getContentSize(), Size(64, 32));

    Sprite* cropped = Sprite::create("big.png");
    // The rectangle ends at x 14 and y 16, so it still fits inside the 16 by 16 picture set next.
    // The size stays 10 by 12 instead of becoming 16 by 16.
    cropped->setTextureRect({4, 4, 10, 12});
    EXPECT_EQ(cropped->getContentSize(), Size(10, 12));
    cropped->setTexture("other.png");
    EXPECT_EQ(cropped->getContentSize(), Size(10, 12));
    EXPECT_EQ(cropped->getFileName(), "other.png");
}

TEST_F(Pictures, ProgressBarTakesTheWholePicturesSize) {
    assets_.png("bar.png", 200, 10);
    ProgressBar* bar = ProgressBar::create("bar.png");
    EXPECT_EQ(bar->getContentSize(), Size(200, 10));
    // Percentages are clamped to 0 through 100: 140 reads back as 100 and -3 as 0.
    bar->setPercentage(140);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    bar->setPercentage(-3);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
}

}  // namespace
}  // namespace fq::test
