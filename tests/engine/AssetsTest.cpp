/*
 * Checks where pictures and particle files are read from, how often, and what is logged when a
 * read fails, by putting a counting in-memory source in place of the asset folder. The first
 * fixture owns the maps of contents and read counts, and the installed source only points at them,
 * so a test can add or erase a file at any time and the next read sees it. The second fixture adds
 * read-ahead, driven by director frames and ended by scene swaps. Read counts are the main
 * evidence: a count that stays put after a use shows that memory answered it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Assets.h"
#include "engine/director/Preload.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "tests/engine/EngineFixture.h"

namespace fq::test {
namespace {

// Files held in memory, as a host's package would serve them; counts every read.
class MemorySource : public AssetSource {
public:
    // Both maps are borrowed, so they must outlive this source.
    MemorySource(std::map<std::string, std::string>* files, std::map<std::string, int>* reads)
        : files_(files), reads_(reads) {}

    ReadResult read(const std::string& name, std::size_t cap) override {
        // Counted before the lookup, so a read of a missing file counts too; the tests on failed
        // files rely on that.
        ++(*reads_)[name];
        ReadResult result;
        const auto it = files_->find(name);
        if (it == files_->end()) {
            result.status = ReadStatus::Missing;
        } else if (it->second.size() > cap) {
            result.status = ReadStatus::TooBig;
            // A file of exactly cap bytes still passes. A test looks for "larger than" in the log,
            // so the wording matters.
            result.error = name + " is larger than " + std::to_string(cap) + " bytes";
        } else {
            result.status = ReadStatus::Ok;
            result.data = it->second;
        }
        return result;
    }

private:
    std::map<std::string, std::string>* files_;
    std::map<std::string, int>* reads_;
};

class AssetSources : public EngineTest {
protected:
    // Takes the source out before files_ and reads_ are destroyed; members go only after this body
    // has run, so the source never points at dead maps.
    ~AssetSources() override { Assets::setSource(nullptr); }

    // The bytes of a PNG of one colour, made in the scratch folder.
    std::string pngBytes(int width, int height) {
        // Removed again after reading, so the folder keeps no copy that could answer in place of
        // the source.
        assets_.png("made.png", width, height);
        std::ifstream in(assets_.dir() / "made.png", std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::filesystem::remove(assets_.dir() / "made.png");
        return bytes;
    }

    void install() { Assets::setSource(std::make_unique<MemorySource>(&files_, &reads_)); }

    TempAssets assets_;
    std::map<std::string, std::string> files_;
    std::map<std::string, int> reads_;
};

TEST_F(AssetSources, PicturesTheirPixelsAndParticleFilesComeFromTheSource) {
    // The two copies differ in size, 4x4 against 8x6, so the sprite's size tells which one was
    // loaded.
    assets_.png("star.png", 4, 4);  // the folder's copy must not be read
    files_["star.png"] = pngBytes(8, 6);
    files_["fx.plist"] =
        "<plist><dict><key>maxParticles</key><integer>5</integer>"
        "<key>textureFileName</key><string>star.png</string></dict></plist>";
    install();

    Sprite* sprite = Sprite::create("star.png");
    EXPECT_EQ(sprite->getContentSize(), Size(8, 6));
    EXPECT_EQ(reads_["star.png"], 1) << "the size comes from the load";
    EXPECT_EQ(sprite->getTexture()->pixels().size(), 8u * 6u * 4u);
    EXPECT_EQ(reads_["star.png"], 1) << "the pixels come from the same read";
    sprite->getTexture()->pixels();
    EXPECT_EQ(reads_["star.png"], 1);

    ParticleSystem* system = ParticleSystem::create("fx.plist");
    EXPECT_EQ(reads_["fx.plist"], 1);
    EXPECT_EQ(system->getTexture(), sprite->getTexture()) << "its picture is the cached one";
    EXPECT_TRUE(Log::captured().empty());

    Assets::setSource(nullptr);
    // Without this the cached 8x6 picture would answer and the folder would not be tried.
    TextureCache::shared().clear();
    EXPECT_EQ(Sprite::create("star.png")->getContentSize(), Size(4, 4)) << "back to the folder";
}

TEST_F(AssetSources, AFileTheSourceLacksOrRefusesIsEmptyWithOneLine) {
    files_["big.png"] = pngBytes(8, 8);
    // The front is still a whole PNG, so size is the only ground for refusing it.
    files_["big.png"].append(64u << 20, '\0');  // past the picture cap
    install();
    for (const char* name : {"absent.png", "big.png"}) {
        SCOPED_TRACE(name);
        Log::clearCaptured();
        EXPECT_EQ(Sprite::create(name)->getContentSize(), Size(0, 0));
        // The second try must neither read nor log: a failed load is remembered.
        Sprite::create(name);
        ASSERT_EQ(Log::captured().size(), 1u);
        EXPECT_NE(Log::captured()[0].find(name), std::string::npos);
        EXPECT_EQ(reads_[name], 1);
    }
    // The log is cleared at the start of each round, so it still holds the line of the last name,
    // big.png. Reordering the names would break this check.
    EXPECT_NE(Log::captured()[0].find("larger than"), std::string::npos);
}

TEST_F(AssetSources, PixelsHandedBackAreReadAgainAndAFileGoneByThenDrawsEmptyWithOneLine) {
    files_["fleeting.png"] = pngBytes(3, 3);
    install();
    Sprite* sprite = Sprite::create("fleeting.png");
    const Texture& texture = *sprite->getTexture();
    EXPECT_EQ(texture.pixelsForCopy().size(), 3u * 3u * 4u);
    texture.pixelsCopied();  // as a GL upload does
    EXPECT_FALSE(texture.hasPixels());
    EXPECT_EQ(texture.pixelsForCopy().size(), 3u * 3u * 4u) << "read again, as after a lost context";
    EXPECT_EQ(reads_["fleeting.png"], 2);
    // Hands the pixels back once more; otherwise the next call could be answered from memory and
    // the erased file would go unnoticed.
    texture.pixelsCopied();

    files_.erase("fleeting.png");
    EXPECT_TRUE(texture.pixelsForCopy().empty());
    EXPECT_TRUE(texture.pixelsForCopy().empty());
    ASSERT_EQ(Log::captured().size(), 1u);
    EXPECT_NE(Log::captured()[0].find("fleeting.png"), std::string::npos);
    // Three reads: the first load, the one after the hand-back, and a single failed try, though
    // the pixels were asked for twice after the erase.
    EXPECT_EQ(reads_["fleeting.png"], 3);
}

TEST_F(AssetSources, PixelsDrawnFromMemoryOrMadeInMemoryStayAfterACopy) {
    files_["kept.png"] = pngBytes(2, 2);
    install();
    const TexturePtr drawn = TextureCache::shared().addImage("kept.png");
    // This call makes the difference from the test above: once pixels() has been used,
    // pixelsCopied() no longer drops them.
    drawn->pixels();  // a software renderer draws from them
    drawn->pixelsForCopy();
    drawn->pixelsCopied();
    EXPECT_TRUE(drawn->hasPixels());
    const TexturePtr made = Texture::fromPixels("made", 1, 1, {1, 2, 3, 4});
    made->pixelsCopied();
    EXPECT_EQ(made->pixelsForCopy().size(), 4u) << "nothing to read them again from";
    EXPECT_EQ(reads_["kept.png"], 1);
}

}  // namespace
}  // namespace fq::test

namespace fq::test {
namespace {

// Reading ahead through the director's frames, over the same in-memory source.
class Preloading : public AssetSources {
protected:
    void SetUp() override {
        AssetSources::SetUp();
        files_["a.png"] = pngBytes(4, 2);
        files_["later.png"] = pngBytes(2, 2);
        files_["star.png"] = pngBytes(3, 3);
        files_["fx.plist"] =
            "<plist><dict><key>maxParticles</key><integer>5</integer>"
            "<key>textureFileName</key><string>star.png</string></dict></plist>";
        install();
    }
    // Passes the fixture's own vectors, which live as long as the test, so the names stay valid
    // while frames run. Ten frames suffice for nine files even at one per frame, since the
    // starting frame reads none. A failed ASSERT leaves only this helper, not the calling test.
    void preload(std::vector<const char*> pictures, std::vector<const char*> particleFiles = {}) {
        pictures_ = std::move(pictures);
        particleFiles_ = std::move(particleFiles);
        Preload::shared().start(pictures_, particleFiles_);
        runFrames(10);
        ASSERT_TRUE(Preload::shared().finished());
    }
    // Searches the cache's names instead of asking for the picture, which could load it and upset
    // the read counts.
    static bool cached(const std::string& name) {
        const std::vector<std::string> names = TextureCache::shared().names();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    std::vector<const char*> pictures_, particleFiles_;
};

TEST_F(Preloading, FilesReadAheadAreNotReadAgainAtUse) {
    Preload::shared().setPixelsWanted(true);
    preload({"a.png"}, {"fx.plist"});
    EXPECT_EQ(reads_["a.png"], 1);
    EXPECT_EQ(reads_["star.png"], 1) << "a particle file's picture comes with it";

    std::vector<std::string> offered;
    // A null result means nothing is left to offer, which ends the loop.
    while (TexturePtr t = Preload::shared().takeForCopy()) {
        EXPECT_TRUE(t->hasPixels()) << "decoded ahead for the renderer to copy";
        offered.push_back(t->name());
    }
    // The order counts: the particle file's picture is offered before the listed one.
    EXPECT_EQ(offered, (std::vector<std::string>{"star.png", "a.png"}));

    Sprite* sprite = Sprite::create("a.png");
    EXPECT_EQ(sprite->getTexture()->pixels().size(), 4u * 2u * 4u);
    ParticleSystem* system = ParticleSystem::create("fx.plist");
    EXPECT_EQ(system->emitter().config().maxParticles, 5);
    EXPECT_NE(system->getTexture(), nullptr);
    for (const char* name : {"a.png", "star.png", "fx.plist"}) EXPECT_EQ(reads_[name], 1) << name;
    EXPECT_TRUE(Log::captured().empty());
}

// Each case is first used without a preload to record its log lines, then preloaded after a reset,
// which must log nothing, and used again, which must log the same lines in the same order.
TEST_F(Preloading, AFileThatFailsLogsNothingAheadAndAtUseWhatItLogsWithoutAPreload) {
    std::string cutShort = pngBytes(8, 8);
    // A PNG ends in a 12-byte end chunk, so losing 20 bytes also cuts into the chunk before it.
    cutShort.resize(cutShort.size() - 20);
    std::string badBody = pngBytes(16, 16);  // header and end intact, the image data broken
    // The signature and header chunk fill the first 33 bytes and the end chunk the last 12, so
    // this range misses both. XOR with a nonzero value changes every byte it touches.
    for (std::size_t i = 40; i < badBody.size() - 16; ++i) badBody[i] = static_cast<char>(badBody[i] ^ 0x5a);
    const struct {
        const char* name;
        std::string contents;  // "" = missing
        bool particleFile;
    } cases[] = {
        {"absent.png", "", false},      {"junk.png", "not a picture", false}, {"short.png", cutShort, false},
        {"broken.png", badBody, false}, {"absent.plist", "", true},           {"junk.plist", "not a plist", true},
    };
    // Asks for the pixels as well, so that a picture with a good header but a bad body also gets
    // to fail. The texture may be null after a failed load.
    auto use = [](const char* name, bool particleFile) {
        if (particleFile) {
            ParticleSystem::create(name);
        } else if (Sprite* sprite = Sprite::create(name); sprite->getTexture()) {
            sprite->getTexture()->pixels();
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.contents.empty()) files_[c.name] = c.contents;
        use(c.name, c.particleFile);
        const std::vector<std::string> without = Log::captured();
        EXPECT_FALSE(without.empty());

        // Starts afresh, so that the failure remembered from the first use cannot silence the
        // second. The log is cleared only afterwards, so nothing from the reset counts against the
        // preload.
        director()->reset();
        director()->runWithScene(Scene::create());
        Log::clearCaptured();
        Preload::shared().setPixelsWanted(true);
        if (c.particleFile) {
            preload({}, {c.name});
        } else {
            preload({c.name});
        }
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // log.
        EXPECT_TRUE(Log::captured().empty()) << Log::captured().front();
        EXPECT_EQ(Preload::shared().takeForCopy(), nullptr);
        use(c.name, c.particleFile);
        EXPECT_EQ(Log::captured(), without);
        Log::clearCaptured();
    }
}

TEST_F(Preloading, HeldThroughTheSwapIntoTheSceneThatTakesThemAndLetGoAtTheNext) {
    preload({"a.png", "later.png"});
    Scene* next = Scene::create();
    // Using one preloaded picture is enough for this scene to keep the whole set, later.png
    // included.
    next->addChild(Sprite::create("a.png"));
    director()->replaceScene(next);
    EXPECT_TRUE(cached("later.png")) << "kept for the scene to load later in its play";
    EXPECT_EQ(Sprite::create("later.png")->getContentSize(), Size(2, 2));
    EXPECT_EQ(reads_["later.png"], 1);

    runFrames(1);  // the sprite made above goes
    // This scene uses none of them, and the one that held a.png is gone, so both pictures leave
    // the cache.
    director()->replaceScene(Scene::create());
    EXPECT_EQ(Preload::shared().heldPictures(), 0u);
    EXPECT_FALSE(cached("later.png"));
    EXPECT_FALSE(cached("a.png"));
}

// The counterpart to the test above: with no preloaded picture in the new scene, the first swap
// already drops everything, the parsed particle file included.
TEST_F(Preloading, LetGoAtTheSwapIntoASceneThatTakesNone) {
    preload({"a.png"}, {"fx.plist"});
    director()->replaceScene(Scene::create());
    EXPECT_EQ(Preload::shared().heldPictures(), 0u);
    EXPECT_FALSE(cached("a.png"));
    EXPECT_FALSE(cached("star.png"));
    EXPECT_FALSE(ParticleSystem::holdsFile("fx.plist"));
}

TEST_F(Preloading, TheFrameItStartsInReadsNothingAndEachLaterFrameAtLeastOneFile) {
    pictures_ = {"a.png", "later.png", "star.png"};
    // Started directly, since preload() would run ten frames and hide the pace.
    Preload::shared().start(pictures_, {});
    runFrames(1);
    EXPECT_EQ(reads_["a.png"], 0) << "that frame draws the new screen's own pictures";
    for (int frame = 1; frame <= 3; ++frame) {
        runFrames(1);
        // A lower bound on the sum, so neither the order nor a faster pace matters: at least 1
        // read after the first pass and 3, the whole list, after the third.
        EXPECT_GE(reads_["a.png"] + reads_["later.png"] + reads_["star.png"], frame);
    }
    EXPECT_TRUE(Preload::shared().finished());
}

TEST_F(Preloading, WhatIsNotReadByTheSwapLoadsAtUse) {
    pictures_ = {"a.png", "later.png"};
    Preload::shared().start(pictures_, {});
    director()->replaceScene(Scene::create());  // before any frame read them
    runFrames(3);
    // The swap ended the read-ahead: three more frames do not pick the list up again, and the load
    // below is an ordinary one.
    EXPECT_EQ(reads_["a.png"], 0);
    EXPECT_EQ(Sprite::create("a.png")->getContentSize(), Size(4, 2));
    EXPECT_TRUE(Log::captured().empty());
}

}  // namespace
}  // namespace fq::test
