// GeneratedAssetsTest.cpp - every manifest entry exists in the built asset folder and decodes:
// PNGs through libpng at their declared size, MP3s by their header and, decoded by sox, at their
// entry's loudness without clipping, plists through pugixml with the particle keys of ENGINE.md
// section 9 and a texture that is in the manifest. Pictures that are neither backgrounds nor
// pieces that run off the screen keep a transparent border. The boy's worn clothes hide his
// pyjamas and bare feet wherever the rooms hang them.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "ManifestIndex.h"

namespace {

using felquist::test::ManifestIndex;

std::string assetPath(const std::string& name) {
    return std::string(FELQUIST_ASSET_DIR) + "/" + name;
}

struct Rgba {
    unsigned width = 0, height = 0;
    std::vector<png_byte> pixels;
    const png_byte* at(unsigned x, unsigned y) const { return &pixels[(size_t(y) * width + x) * 4]; }
    png_byte alpha(unsigned x, unsigned y) const { return at(x, y)[3]; }
};

// Decodes a PNG as RGBA; on failure the result is empty and `error` says why.
Rgba readRgba(const std::string& path, std::string* error) {
    Rgba out;
    png_image img;
    // libpng's simplified API wants the struct zeroed and its version set before the first call.
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) {
        *error = img.message;
        return out;
    }
    // Asks libpng to convert any PNG to 8-bit RGBA. It must come before PNG_IMAGE_SIZE, which
    // works from the format: 40 x 20 then needs 3200 bytes.
    img.format = PNG_FORMAT_RGBA;
    out.pixels.resize(PNG_IMAGE_SIZE(img));
    // A row stride of 0 means tightly packed rows, which the index in alpha() relies on. No
    // background colour is passed because the alpha channel is kept.
    if (!png_image_finish_read(&img, nullptr, out.pixels.data(), 0, nullptr)) {
        *error = img.message;
        png_image_free(&img);
        // The buffer already has its full size here. Callers detect failure by empty pixels, so it
        // has to be cleared.
        out.pixels.clear();
        return out;
    }
    out.width = img.width;
    out.height = img.height;
    return out;
}

TEST(GeneratedAssets, EveryPictureDecodesAtItsDeclaredSize) {
    for (const auto& e : ManifestIndex::get().json.at("pictures")) {
        const std::string name = e.at("name").get<std::string>();
        std::string error;
        const Rgba img = readRgba(assetPath(name), &error);
        // An undecodable picture ends the test at once, while the size checks below let it go on
        // and report every mismatch.
        ASSERT_FALSE(img.pixels.empty()) << name << ": " << error;
        EXPECT_EQ(img.width, e.at("w").get<unsigned>()) << name;
        EXPECT_EQ(img.height, e.at("h").get<unsigned>()) << name;
    }
}

// A drawing that reaches its canvas edge is cut flat there on screen. Backgrounds fill the screen,
// and a piece that runs off it names those sides in "bleeds"; every other edge of every picture
// keeps its outermost row or column fully transparent.
TEST(GeneratedAssets, PicturesKeepAClearBorder) {
    for (const auto& e : ManifestIndex::get().json.at("pictures")) {
        const std::string name = e.at("name").get<std::string>(), kind = e.at("kind").get<std::string>();
        // rfind with position 0 looks only at the start, so this is a prefix test: "bg_x" matches
        // and "my_bg_x" does not.
        if (kind.rfind("bg_", 0) == 0 || kind == "overlay") continue;
        const auto bleeds = e.value("bleeds", std::vector<std::string>{});
        std::string error;
        const Rgba img = readRgba(assetPath(name), &error);
        ASSERT_FALSE(img.pixels.empty()) << name << ": " << error;
        std::vector<std::string> touched;
        // Walks count pixels from (x0, y0) in steps of (dx, dy), one of which is 1 and the other
        // 0. It notes only the first pixel that is not fully transparent, as in "top at 12", where
        // the number is the position along that edge.
        auto edge = [&](const char* side, unsigned x0, unsigned y0, unsigned dx, unsigned dy, unsigned count) {
            if (std::find(bleeds.begin(), bleeds.end(), side) != bleeds.end()) return;
            for (unsigned i = 0; i < count; ++i)
                if (img.alpha(x0 + i * dx, y0 + i * dy) != 0) {
                    touched.push_back(std::string(side) + " at " + std::to_string(dx ? x0 + i : y0 + i));
                    return;
                }
        };
        // Each corner belongs to two edges. A picture that bleeds only at the top still fails on
        // the left if its top left corner is drawn. The subtractions below cannot wrap, because a
        // decoded picture has at least one row and one column.
        edge("top", 0, 0, 1, 0, img.width);
        edge("bottom", 0, img.height - 1, 1, 0, img.width);
        edge("left", 0, 0, 0, 1, img.height);
        edge("right", img.width - 1, 0, 0, 1, img.height);
        std::string sides;
        for (const auto& t : touched) sides += (sides.empty() ? "" : ", ") + t;
        EXPECT_TRUE(touched.empty()) << name << " (" << kind << ") is drawn up to its edge: " << sides;
    }
}

// The worn pieces are drawn over dressup_boy.png, each hung by its centre. Pack the bag hangs them on
// the boy at their manifest points; dress up puts them at its own points, up to 5 apart from those.
// In both, every variant must hide all of his pyjamas (shirt and trousers) and, below his hands,
// all of his bare skin (ankles and feet: the shoes).
TEST(GeneratedAssets, WornClothesCoverThePyjamasWhereverARoomHangsThem) {
    struct Placing {
        const char* room;
        int centre[4][2];  // hat, trousers, shirt, shoes, from the boy picture's bottom left
    };
    const Placing placings[] = {{"pack the bag", {{118, 475}, {136, 119}, {139, 203}, {153, 34}}},
                                {"dress up", {{118, 475}, {132, 124}, {134, 205}, {149, 31}}}};
    constexpr unsigned kBelowHands = 450;  // from the top of the boy picture
    std::string error;
    const Rgba boy = readRgba(assetPath("dressup_boy.png"), &error);
    ASSERT_FALSE(boy.pixels.empty()) << error;
    auto pyjama = [](const png_byte* p) { return p[2] > p[0] + 60 && p[2] >= p[1]; };
    auto skin = [](const png_byte* p) { return p[0] > 225 && p[1] > 170 && p[1] < 225 && p[2] > 130 && p[2] < 200; };
    for (const Placing& placing : placings) {
        for (int variant = 1; variant <= 7; ++variant) {
            std::vector<Rgba> pieces;
            for (int c = 1; c <= 4; ++c) {
                const std::string name = "main_item_" + std::to_string(c) + "_" + std::to_string(variant) + ".png";
                pieces.push_back(readRgba(assetPath(name), &error));
                ASSERT_FALSE(pieces.back().pixels.empty()) << name << ": " << error;
            }
            auto covered = [&](unsigned x, unsigned y) {
                for (std::size_t c = 0; c < pieces.size(); ++c) {
                    const Rgba& p = pieces[c];
                    const int left = placing.centre[c][0] - int(p.width / 2);
                    const int top = int(boy.height) - placing.centre[c][1] - int(p.height / 2);
                    const int px = int(x) - left, py = int(y) - top;
                    if (px >= 0 && py >= 0 && px < int(p.width) && py < int(p.height) &&
                        p.alpha(unsigned(px), unsigned(py)) >= 250)
                        return true;
                }
                return false;
            };
            int shown = 0;
            std::string first;
            for (unsigned y = 0; y < boy.height; ++y) {
                for (unsigned x = 0; x < boy.width; ++x) {
                    const png_byte* p = boy.at(x, y);
                    const bool mustHide = p[3] == 255 && (pyjama(p) || (y > kBelowHands && skin(p)));
                    if (!mustHide || covered(x, y)) continue;
                    if (shown++ == 0) first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
            EXPECT_EQ(shown, 0) << placing.room << ", variant " << variant << ": " << shown
                                << " pixels of pyjama or bare foot show, the first at " << first;
        }
    }
}

// The wash and dress-up screens put the tyres behind the bus, its dust and its water: wherever an entry
// lists a tyre point ("wheels", from the picture's bottom left), the picture stays transparent over most
// of the tyre (radius 52), or the tyre is hidden. The map's small bus has its tyres in front and is left out.
TEST(GeneratedAssets, TyresBehindABusShowThroughItsWells) {
    constexpr double kOpenRadius = 44;
    for (const auto& e : ManifestIndex::get().json.at("pictures")) {
        const std::string name = e.at("name").get<std::string>(), kind = e.at("kind").get<std::string>();
        if (!e.contains("wheels") || kind == "bus") continue;
        std::string error;
        const Rgba img = readRgba(assetPath(name), &error);
        ASSERT_FALSE(img.pixels.empty()) << name << ": " << error;
        for (const auto& w : e.at("wheels")) {
            const double cx = w[0].get<double>(), cy = img.height - w[1].get<double>();
            for (int k = 0; k <= 8; ++k) {
                const double a = k * 0.785398, r = k == 0 ? 0.0 : kOpenRadius;
                const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
                if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
                EXPECT_EQ(img.alpha(unsigned(x), unsigned(y)), 0)
                    << name << " covers the tyre at (" << cx << ", " << w[1] << ") at (" << x << ", " << y << ")";
            }
        }
    }
}

TEST(GeneratedAssets, EverySoundIsANonTrivialMp3) {
    for (const auto& e : ManifestIndex::get().json.at("sounds")) {
        const std::string name = e.at("name").get<std::string>();
        std::ifstream in(assetPath(name), std::ios::binary);
        ASSERT_TRUE(in) << name;
        // Zero-filled, so a file too short to fill it matches neither signature.
        std::vector<unsigned char> head(4, 0);
        in.read(reinterpret_cast<char*>(head.data()), 4);
        const bool id3 = head[0] == 'I' && head[1] == 'D' && head[2] == '3';
        // An MPEG frame starts with 11 set bits: a whole 0xFF byte and the top three bits of the
        // next. 0xFB passes, since 0xFB & 0xE0 is 0xE0, and 0x1B fails.
        const bool sync = head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
        EXPECT_TRUE(id3 || sync) << name << " has no ID3 tag nor MPEG frame sync";
        EXPECT_GT(std::filesystem::file_size(assetPath(name)), 1000u) << name;
    }
}

// What a listener gets from a sound file: sox decodes it to 44.1 kHz mono.
struct Heard {
    std::vector<double> samples;
    double seconds() const { return static_cast<double>(samples.size()) / 44100.0; }
};

const Heard& heard(const std::string& name) {
    static std::map<std::string, Heard> decoded;
    auto it = decoded.find(name);
    if (it != decoded.end()) return it->second;
    Heard h;
    if (name.find('\'') == std::string::npos) {
        const std::string command = "sox '" + assetPath(name) + "' -t raw -e signed -b 16 -c 1 -r 44100 - 2>/dev/null";
        if (FILE* pipe = popen(command.c_str(), "r")) {
            int16_t buf[4096];
            size_t n = 0;
            while ((n = std::fread(buf, sizeof buf[0], 4096, pipe)) > 0)
                for (size_t i = 0; i < n; ++i) h.samples.push_back(buf[i] / 32768.0);
            pclose(pipe);
        }
    }
    return decoded.emplace(name, std::move(h)).first->second;
}

double db(double power) {
    return 10.0 * std::log10(std::max(power, 1e-12));
}

double peakDb(const std::vector<double>& s) {
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::fabs(v));
    return 2 * db(peak);
}

double powerOf(const std::vector<double>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += s[i] * s[i];
    return to > from ? sum / static_cast<double>(to - from) : 0.0;
}

// Loudness as the generator defines it: the mean power of the 50 ms windows (every 10 ms) within
// 20 dB of the loudest, so pauses and ringing tails do not count.
double loudnessDb(const std::vector<double>& s) {
    std::vector<double> windows;
    for (size_t at = 0; at == 0 || at + 2205 <= s.size(); at += 441)
        windows.push_back(powerOf(s, at, std::min(s.size(), at + 2205)));
    const double loudest = *std::max_element(windows.begin(), windows.end());
    double sum = 0;
    int count = 0;
    for (double w : windows)
        if (w >= loudest / 100) sum += w, ++count;
    return db(sum / count);
}

// Every sound is heard: long enough to notice, at its entry's loudness, never at full scale, and
// done within the time its screen gives it (the decoder may add up to 50 ms of encoder padding).
TEST(GeneratedAssets, EverySoundHasItsLoudnessNoClippingAndFitsItsTime) {
    for (const auto& e : ManifestIndex::get().json.at("sounds")) {
        const std::string name = e.at("name").get<std::string>();
        const Heard& h = heard(name);
        ASSERT_GT(h.samples.size(), 4410u) << name << " decodes to less than 0.1 s";
        EXPECT_LE(peakDb(h.samples), -1.0) << name << " peaks too close to full scale";
        EXPECT_NEAR(loudnessDb(h.samples), e.at("loudness").get<double>(), 1.5) << name;
        EXPECT_GE(h.seconds(), 0.2) << name << " is over before it is heard";
        if (e.contains("max_s")) {
            EXPECT_LE(h.seconds(), e.at("max_s").get<double>() + 0.05) << name << ": " << e.at("why");
        }
    }
}

// Effects and voices within 3 dB of each other; the music a few dB under them, so it never
// covers a prompt.
TEST(GeneratedAssets, EffectsAndVoicesShareOneLoudnessWithTheMusicBelow) {
    std::vector<double> foreground;
    std::vector<std::pair<std::string, double>> music;
    for (const auto& e : ManifestIndex::get().json.at("sounds")) {
        const std::string name = e.at("name").get<std::string>();
        const double loudness = loudnessDb(heard(name).samples);
        if (e.at("kind") == "music")
            music.emplace_back(name, loudness);
        else
            foreground.push_back(loudness);
    }
    ASSERT_FALSE(foreground.empty());
    const auto [quietest, loudest] = std::minmax_element(foreground.begin(), foreground.end());
    EXPECT_LE(*loudest - *quietest, 3.0) << "from " << *quietest << " to " << *loudest << " dB";
    const double mean = std::accumulate(foreground.begin(), foreground.end(), 0.0) / double(foreground.size());
    for (const auto& [name, loudness] : music) {
        EXPECT_GE(mean - loudness, 2.0) << name << " is as loud as the effects";
        EXPECT_LE(mean - loudness, 8.0) << name << " is lost under the effects";
    }
}

// A looping sound must not dip at its seam: its first and last 100 ms are about as loud as the
// rest. The background tune lasts at least a minute before it repeats.
TEST(GeneratedAssets, LoopingSoundsHaveNoGapAtTheSeam) {
    for (const auto& e : ManifestIndex::get().json.at("sounds")) {
        if (!e.value("loops", false)) continue;
        const std::string name = e.at("name").get<std::string>();
        const std::vector<double>& s = heard(name).samples;
        ASSERT_GE(s.size(), 44100u) << name;
        const double whole = db(powerOf(s, 0, s.size()));
        EXPECT_GT(db(powerOf(s, 0, 4410)), whole - 10.0) << name << " starts with a gap";
        EXPECT_GT(db(powerOf(s, s.size() - 4410, s.size())), whole - 10.0) << name << " ends with a gap";
        if (e.at("kind") == "music") {
            EXPECT_GE(heard(name).seconds(), 60.0) << name;
        }
    }
}

TEST(GeneratedAssets, EveryParticleFileParsesWithItsKeysAndTexture) {
    const char* required[] = {"maxParticles",
                              "duration",
                              "particleLifespan",
                              "particleLifespanVariance",
                              "angle",
                              "angleVariance",
                              "speed",
                              "speedVariance",
                              "gravityx",
                              "gravityy",
                              "sourcePositionVariancex",
                              "sourcePositionVariancey",
                              "startParticleSize",
                              "startParticleSizeVariance",
                              "finishParticleSize",
                              "finishParticleSizeVariance",
                              "rotationStart",
                              "rotationStartVariance",
                              "rotationEnd",
                              "rotationEndVariance",
                              "startColorRed",
                              "startColorGreen",
                              "startColorBlue",
                              "startColorAlpha",
                              "startColorVarianceRed",
                              "startColorVarianceGreen",
                              "startColorVarianceBlue",
                              "startColorVarianceAlpha",
                              "finishColorRed",
                              "finishColorGreen",
                              "finishColorBlue",
                              "finishColorAlpha",
                              "finishColorVarianceRed",
                              "finishColorVarianceGreen",
                              "finishColorVarianceBlue",
                              "finishColorVarianceAlpha",
                              "blendFuncSource",
                              "blendFuncDestination",
                              "textureFileName"};
    for (const auto& e : ManifestIndex::get().json.at("particles")) {
        const std::string name = e.at("name").get<std::string>();
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(assetPath(name).c_str())) << name;
        // child() on a missing node gives another null node, so the one check below covers both a
        // missing plist and a missing dict.
        const pugi::xml_node dict = doc.child("plist").child("dict");
        ASSERT_TRUE(dict) << name;
        // The nodes are handles into doc, so the map is usable only while doc lives.
        std::map<std::string, pugi::xml_node> values;
        // A plist dict is a flat run of key and value elements. The plain next_sibling() is the
        // value after a key, and next_sibling("key") steps over it to the next key. If a key is
        // repeated, the last value wins.
        for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
            values[k.text().get()] = k.next_sibling();
        for (const char* key : required) {
            // Must come before values[key], which would insert a null node for a missing key.
            ASSERT_TRUE(values.count(key)) << name << " lacks " << key;
            // In a plist the element's name is the value's type, as in <real> or <integer>.
            const std::string type = values[key].name();
            EXPECT_TRUE(type == "real" || type == "integer" || type == "string") << name << " " << key;
        }
        EXPECT_STREQ(values["textureFileName"].name(), "string");
        const std::string tex = values["textureFileName"].text().get();
        EXPECT_TRUE(ManifestIndex::get().names.count(tex))
            << name << " names texture " << tex << " not in the manifest";
        // Stricter than the loop above, which accepts any of the three types for each key.
        EXPECT_STREQ(values["maxParticles"].name(), "integer") << name;
        EXPECT_STREQ(values["duration"].name(), "real") << name;
    }
}

TEST(GeneratedAssets, ContactSheetsAreWrittenForAllPicturesAndForEachScreen) {
    EXPECT_TRUE(std::filesystem::exists(assetPath("contact_sheet_1.png")));
    int number = 0;
    for (const auto& screen : ManifestIndex::get().json.at("screens")) {
        char name[96];
        // The number follows the order of "screens" in the manifest, so reordering them changes
        // the expected names. It starts at 01: a second screen called "map" needs
        // contact_sheet_02_map.png. With a two-digit number the buffer has room for a screen name
        // of 74 characters; snprintf cuts longer ones.
        std::snprintf(name, sizeof name, "contact_sheet_%02d_%s.png", ++number, screen.get<std::string>().c_str());
        EXPECT_TRUE(std::filesystem::exists(assetPath(name))) << name;
    }
}

}  // namespace
