/*
 * Checks that pictures and particle files are read through whatever source is installed in Assets,
 * and what happens when that source lacks, refuses or loses a file. The in-memory source answers
 * from two maps the fixture owns: one holds file contents, the other counts reads per name. A test
 * fills the contents, installs the source, creates sprites or a particle system, then checks
 * sizes, read counts and captured log lines. The counts pin down what is cached, so an extra
 * create or pixels call in a test can change them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Assets.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "tests/engine/EngineFixture.h"

namespace fq::test {
namespace {

// Files held in memory, as a host's package would serve them; counts every read.
class MemorySource : public AssetSource {
public:
    MemorySource(std::map<std::string, std::string>* files, std::map<std::string, int>* reads)
        : files_(files), reads_(reads) {}

    ReadResult read(const std::string& name, std::size_t cap) override {
        ++(*reads_)[name];
        ReadResult result;
        const auto it = files_->find(name);
        if (it == files_->end()) {
            result.status = ReadStatus::Missing;
        } else if (it->second.size() > cap) {
            result.status = ReadStatus::TooBig;
            result.error = name + " is larger than " + std::to_string(cap) + " bytes";
        } else {
            result.status = ReadStatus::Ok;
            result.data = it->second;
        }
        return result;
    }

private:
    // Both maps belong to the fixture and must outlive this source.
    std::map<std::string, std::string>* files_;
    std::map<std::string, int>* reads_;
};

class AssetSources : public EngineTest {
protected:
    // The destructor body runs before the members are destroyed, so the source is replaced while
    // the maps it points to still exist.
    ~AssetSources() override { Assets::setSource(nullptr); }

    // The bytes of a PNG of one colour, made in the scratch folder.
    std::string pngBytes(int width, int height) {
        assets_.png("made.png", width, height);
        std::ifstream in(assets_.dir() / "made.png", std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), {}};
        // Only the bytes are wanted; a leftover file would still be there for a lookup in the
        // folder.
        std::filesystem::remove(assets_.dir() / "made.png");
        return bytes;
    }

    // The source gets pointers, not copies, so a test can still change files_ after installing it.
    void install() { Assets::setSource(std::make_unique<MemorySource>(&files_, &reads_)); }

    TempAssets assets_;
    std::map<std::string, std::string> files_;
    std::map<std::string, int> reads_;
};

TEST_F(AssetSources, PicturesTheirPixelsAndParticleFilesComeFromTheSource) {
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
    EXPECT_EQ(reads_["star.png"], 2) << "the pixels are read again at first use";
    sprite->getTexture()->pixels();
    EXPECT_EQ(reads_["star.png"], 2);

    ParticleSystem* system = ParticleSystem::create("fx.plist");
    EXPECT_EQ(reads_["fx.plist"], 1);
    EXPECT_EQ(system->getTexture(), sprite->getTexture()) << "its picture is the cached one";
    EXPECT_TRUE(Log::captured().empty());

    Assets::setSource(nullptr);
    // Without this the cached 8 by 6 texture could be handed out again under the same name.
    TextureCache::shared().clear();
    EXPECT_EQ(Sprite::create("star.png")->getContentSize(), Size(4, 4)) << "back to the folder";
}

TEST_F(AssetSources, AFileTheSourceLacksOrRefusesIsEmptyWithOneLine) {
    files_["big.png"] = pngBytes(8, 8);
    // The picture at the front stays intact, so size alone causes the refusal: 64 << 20 adds
    // 67,108,864 bytes.
    files_["big.png"].append(64u << 20, '\0');  // past the picture cap
    install();
    for (const char* name : {"absent.png", "big.png"}) {
        SCOPED_TRACE(name);
        Log::clearCaptured();
        EXPECT_EQ(Sprite::create(name)->getContentSize(), Size(0, 0));
        // The second create must add neither a read nor a log line, so the failure has to be
        // remembered.
        Sprite::create(name);
        ASSERT_EQ(Log::captured().size(), 1u);
        EXPECT_NE(Log::captured()[0].find(name), std::string::npos);
        EXPECT_EQ(reads_[name], 1);
    }
    EXPECT_NE(Log::captured()[0].find("larger than"), std::string::npos);
}

TEST_F(AssetSources, APictureGoneBeforeItsPixelsAreReadDrawsEmptyWithOneLine) {
    files_["fleeting.png"] = pngBytes(3, 3);
    install();
    Sprite* sprite = Sprite::create("fleeting.png");
    files_.erase("fleeting.png");
    EXPECT_TRUE(sprite->getTexture()->pixels().empty());
    EXPECT_TRUE(sprite->getTexture()->pixels().empty());
    ASSERT_EQ(Log::captured().size(), 1u);
    EXPECT_NE(Log::captured()[0].find("fleeting.png"), std::string::npos);
    // One read for the load and one failed read for the pixels; the second pixels call does not
    // try again.
    EXPECT_EQ(reads_["fleeting.png"], 2);
}

}  // namespace
}  // namespace fq::test
