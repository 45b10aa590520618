// GeneratedAssetsTest.cpp - every manifest entry exists in the built asset folder and decodes:
// PNGs through libpng at their declared size, MP3s by their header, plists through pugixml with
// the particle keys of ENGINE.md section 9 and a texture that is in the manifest. Pictures that are
// neither backgrounds nor pieces that run off the screen keep a transparent border.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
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
    png_byte alpha(unsigned x, unsigned y) const { return pixels[(size_t(y) * width + x) * 4 + 3]; }
};

// Decodes a PNG as RGBA; on failure the result is empty and `error` says why.
Rgba readRgba(const std::string& path, std::string* error) {
    Rgba out;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) {
        *error = img.message;
        return out;
    }
    img.format = PNG_FORMAT_RGBA;
    out.pixels.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, out.pixels.data(), 0, nullptr)) {
        *error = img.message;
        png_image_free(&img);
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
        if (kind.rfind("bg_", 0) == 0 || kind == "overlay") continue;
        const auto bleeds = e.value("bleeds", std::vector<std::string>{});
        std::string error;
        const Rgba img = readRgba(assetPath(name), &error);
        ASSERT_FALSE(img.pixels.empty()) << name << ": " << error;
        std::vector<std::string> touched;
        auto edge = [&](const char* side, unsigned x0, unsigned y0, unsigned dx, unsigned dy, unsigned count) {
            if (std::find(bleeds.begin(), bleeds.end(), side) != bleeds.end()) return;
            for (unsigned i = 0; i < count; ++i)
                if (img.alpha(x0 + i * dx, y0 + i * dy) != 0) {
                    touched.push_back(std::string(side) + " at " + std::to_string(dx ? x0 + i : y0 + i));
                    return;
                }
        };
        edge("top", 0, 0, 1, 0, img.width);
        edge("bottom", 0, img.height - 1, 1, 0, img.width);
        edge("left", 0, 0, 0, 1, img.height);
        edge("right", img.width - 1, 0, 0, 1, img.height);
        std::string sides;
        for (const auto& t : touched) sides += (sides.empty() ? "" : ", ") + t;
        EXPECT_TRUE(touched.empty()) << name << " (" << kind << ") is drawn up to its edge: " << sides;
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
        std::vector<unsigned char> head(4, 0);
        in.read(reinterpret_cast<char*>(head.data()), 4);
        const bool id3 = head[0] == 'I' && head[1] == 'D' && head[2] == '3';
        const bool sync = head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
        EXPECT_TRUE(id3 || sync) << name << " has no ID3 tag nor MPEG frame sync";
        EXPECT_GT(std::filesystem::file_size(assetPath(name)), 1000u) << name;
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
        const pugi::xml_node dict = doc.child("plist").child("dict");
        ASSERT_TRUE(dict) << name;
        std::map<std::string, pugi::xml_node> values;
        for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
            values[k.text().get()] = k.next_sibling();
        for (const char* key : required) {
            ASSERT_TRUE(values.count(key)) << name << " lacks " << key;
            const std::string type = values[key].name();
            EXPECT_TRUE(type == "real" || type == "integer" || type == "string") << name << " " << key;
        }
        EXPECT_STREQ(values["textureFileName"].name(), "string");
        const std::string tex = values["textureFileName"].text().get();
        EXPECT_TRUE(ManifestIndex::get().names.count(tex))
            << name << " names texture " << tex << " not in the manifest";
        EXPECT_STREQ(values["maxParticles"].name(), "integer") << name;
        EXPECT_STREQ(values["duration"].name(), "real") << name;
    }
}

TEST(GeneratedAssets, ContactSheetsAreWrittenForAllPicturesAndForEachScreen) {
    EXPECT_TRUE(std::filesystem::exists(assetPath("contact_sheet_1.png")));
    int number = 0;
    for (const auto& screen : ManifestIndex::get().json.at("screens")) {
        char name[96];
        std::snprintf(name, sizeof name, "contact_sheet_%02d_%s.png", ++number, screen.get<std::string>().c_str());
        EXPECT_TRUE(std::filesystem::exists(assetPath(name))) << name;
    }
}

}  // namespace
