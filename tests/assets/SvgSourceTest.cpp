// SvgSourceTest.cpp - the generator's SVG path on a small fixture: a family restyled by name (colours
// and parts through "css", words through "texts"), layers in boxes, a source of the wrong size
// refused with its name, and the same sources giving byte-identical PNGs on every run.
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The left half is green through the class `body`, the right half blue under the id `spot`, and
// the text under the id `word` is a single dot near the baseline y = 16. The manifest's "css" and
// "texts" entries address these three names, so renaming one here breaks the restyled pictures.
// The dot stays clear of the sampled points (5, 5) and (35, 2).
const char* kSource = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">
<style>.body{fill:#00FF00}</style>
<rect class="body" x="0" y="0" width="20" height="20"/>
<rect id="spot" x="20" y="0" width="20" height="20" fill="#0000FF"/>
<text id="word" x="20" y="16" font-size="16" font-family="Comfortaa" fill="#000000"><tspan>.</tspan></text>
</svg>)";

// Four pictures that can be drawn and one whose 50 px canvas does not fit the 40 px source.
// `!important` lets the red fill win over the source's own `.body` rule, whatever the order of the
// two style sheets. A box reads x, y, width, height: the layer fills the right half of the 80 px
// canvas.
const char* kManifest = R"({"pictures": [
 {"name": "plain.png", "w": 40, "h": 20, "kind": "t", "svg": "t.svg"},
 {"name": "red.png", "w": 40, "h": 20, "kind": "t", "svg": "t.svg", "css": ".body{fill:#FF0000 !important} #spot{display:none}"},
 {"name": "word.png", "w": 40, "h": 20, "kind": "t", "svg": "t.svg", "texts": {"word": "WWW"}},
 {"name": "boxed.png", "w": 80, "h": 20, "kind": "t", "layers": [{"svg": "t.svg", "box": [40, 0, 40, 20]}]},
 {"name": "wrong_size.png", "w": 50, "h": 20, "kind": "t", "svg": "t.svg"}
], "sounds": [], "particles": []})";

struct Image {
    std::vector<png_byte> rgba;
    unsigned width = 0;
    // Pixels lie row by row, four bytes each. The point must be inside a picture that was decoded,
    // since nothing is checked here.
    std::array<int, 4> at(unsigned x, unsigned y) const {
        const png_byte* p = &rgba[(size_t(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

// A file that cannot be read gives an empty `rgba`. The format has to be set between the two
// libpng calls: PNG_IMAGE_SIZE works out the buffer from it, four bytes a pixel for RGBA.
Image decode(const fs::path& path) {
    Image out;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) return out;
    img.format = PNG_FORMAT_RGBA;
    out.rgba.resize(PNG_IMAGE_SIZE(img));
    out.width = img.width;
    if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) out.rgba.clear();
    return out;
}

// Reads in binary so that comparisons are byte for byte; a missing file gives an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class SvgSource : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directories.
        dir = fs::temp_directory_path() / ("felquist_svg_" + std::to_string(::getpid()));
        fs::create_directories(dir / "art");
        // Both streams are temporaries, so the files are written and closed before the generator
        // starts.
        std::ofstream(dir / "art/t.svg") << kSource;
        std::ofstream(dir / "manifest.json") << kManifest;
    }
    void TearDown() override { fs::remove_all(dir); }
    // Runs the generator into `out`; returns its exit status and leaves its stderr in `log`.
    int generate(const std::string& out) {
        const std::string cmd = std::string(FELQUIST_ASSETGEN) + " --manifest " + (dir / "manifest.json").string() +
                                " --out " + (dir / out).string() + " --no-sheet --jobs 2 2> " +
                                (dir / (out + ".log")).string();
        // Zero stands for success; the log is read back whatever the status, replacing that of an
        // earlier run.
        const int status = std::system(cmd.c_str());
        log = slurp(dir / (out + ".log"));
        return status;
    }
    fs::path dir;
    std::string log;
};

TEST_F(SvgSource, RestylesByNameDrawsLayersInBoxesAndRefusesAWrongSize) {
    EXPECT_NE(generate("a"), 0) << "a source of the wrong size must fail the run";
    EXPECT_NE(log.find("wrong_size.png: t.svg: the source is 40 x 20 px, the canvas 50 x 20"), std::string::npos)
        << log;
    // The refusal leaves no file behind, yet the checks below need the other pictures from this
    // same failed run.
    EXPECT_FALSE(fs::exists(dir / "a/wrong_size.png"));

    const Image plain = decode(dir / "a/plain.png"), red = decode(dir / "a/red.png");
    EXPECT_EQ(plain.at(5, 5), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(plain.at(35, 2), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(red.at(5, 5), (std::array<int, 4>{255, 0, 0, 255})) << "the family's colour is swapped";
    EXPECT_EQ(red.at(35, 2)[3], 0) << "the hidden part is gone";

    const Image boxed = decode(dir / "a/boxed.png");
    EXPECT_EQ(boxed.at(5, 5)[3], 0) << "nothing outside the layer's box";
    // x = 45 is 5 px into the box at 40, so it shows the source's green point (5, 5).
    EXPECT_EQ(boxed.at(45, 5), (std::array<int, 4>{0, 255, 0, 255}));

    // The replaced words ink more of the right half than the source's one dot.
    auto ink = [](const Image& im) {
        // Dark in both red and blue means black ink: the blue ground fails the second test, and
        // starting at x = 20 leaves out the green half.
        int n = 0;
        for (unsigned y = 0; y < 20; ++y)
            for (unsigned x = 20; x < 40; ++x) n += im.at(x, y)[0] < 64 && im.at(x, y)[2] < 64;
        return n;
    };
    EXPECT_GT(ink(decode(dir / "a/word.png")), ink(plain) + 20);
}

TEST_F(SvgSource, SameSourcesGiveByteIdenticalPictures) {
    // The exit status is not looked at, because the entry of the wrong size fails both runs.
    generate("a");
    generate("b");
    for (const char* name : {"plain.png", "red.png", "word.png", "boxed.png"}) {
        const std::string first = slurp(dir / "a" / name);
        // Without this, two missing files would compare as equal.
        ASSERT_FALSE(first.empty()) << name;
        EXPECT_EQ(first, slurp(dir / "b" / name)) << name;
    }
}

}  // namespace
