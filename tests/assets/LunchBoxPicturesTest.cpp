// LunchBoxPicturesTest.cpp - the lunch box's pictures put together as the play area places them
// (centres in the 1024 x 768 design space, y up): the bottle stands clear of the box, the spoon and
// fork lie inside it, the foods lie inside it apart from each other, the lid meets the box; and the
// numbered families show a different picture for every number.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<png_byte> rgba;
    int alpha(int x, int y) const { return rgba[(size_t(y) * size_t(width) + size_t(x)) * 4 + 3]; }
};

const Picture& picture(const std::string& name) {
    static std::map<std::string, Picture> cache;
    auto [it, fresh] = cache.try_emplace(name);
    if (!fresh) return it->second;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    const std::string path = std::string(FELQUIST_ASSET_DIR) + "/" + name;
    if (png_image_begin_read_from_file(&img, path.c_str())) {
        img.format = PNG_FORMAT_RGBA;
        it->second.rgba.resize(PNG_IMAGE_SIZE(img));
        if (png_image_finish_read(&img, nullptr, it->second.rgba.data(), 0, nullptr)) {
            it->second.width = int(img.width);
            it->second.height = int(img.height);
        } else {
            it->second.rgba.clear();
        }
    }
    return it->second;
}

// A picture placed by its centre, as the play area does (design points, y up).
struct Placed {
    std::string name;
    int cx, cy;
    const Picture& pic() const { return picture(name); }
    int left() const { return cx - pic().width / 2; }
    int top() const { return 768 - cy - pic().height / 2; }
    // Alpha of the picture at a screen point (y down), 0 outside it.
    int alphaAt(int x, int y) const {
        const int px = x - left(), py = y - top();
        if (px < 0 || py < 0 || px >= pic().width || py >= pic().height) return 0;
        return pic().alpha(px, py);
    }
};

// Solid paint, not the soft contact shadows round the things.
constexpr int kSolid = 128;

// Counts the solid pixels of `a` for which `test` holds of `b`'s alpha at the same screen point.
template <typename Test>
int countOver(const Placed& a, const Placed& b, Test test) {
    int n = 0;
    for (int y = 0; y < a.pic().height; ++y)
        for (int x = 0; x < a.pic().width; ++x)
            if (a.pic().alpha(x, y) >= kSolid && test(b.alphaAt(a.left() + x, a.top() + y))) ++n;
    return n;
}

std::string numbered(const char* stem, int n) {
    return std::string(stem) + std::to_string(n) + ".png";
}

Placed box(int n) {
    return {numbered("box", n), 440, 430};
}

TEST(LunchBoxPictures, PartsRestOnTheBoxWhereThePlayAreaPutsThem) {
    struct Part {
        const char* stem;
        int count, cx, cy;
        bool inside;  // lies in the box (or else stands clear of it)
    };
    static const Part kParts[] = {
        {"spoon-fork", 9, 560, 320, true}, {"fruit", 10, 420, 520, true},   {"burger", 10, 515, 430, true},
        {"cookie", 10, 337, 458, true},    {"bottle", 10, 230, 550, false},
    };
    for (int b = 1; b <= 8; ++b) {
        ASSERT_FALSE(box(b).pic().rgba.empty()) << box(b).name;
        for (const Part& part : kParts)
            for (int n = 1; n <= part.count; ++n) {
                const Placed p{numbered(part.stem, n), part.cx, part.cy};
                ASSERT_FALSE(p.pic().rgba.empty()) << p.name;
                if (part.inside)
                    EXPECT_EQ(countOver(p, box(b), [](int a) { return a < 255; }), 0)
                        << p.name << " reaches past the wall of " << box(b).name;
                else
                    EXPECT_EQ(countOver(p, box(b), [](int a) { return a >= kSolid; }), 0)
                        << p.name << " is hidden behind " << box(b).name;
            }
    }
}

TEST(LunchBoxPictures, FoodsInTheBoxKeepApart) {
    const char* foods[][2] = {{"fruit", "burger"}, {"fruit", "cookie"}, {"burger", "cookie"}};
    const std::map<std::string, std::pair<int, int>> at = {
        {"fruit", {420, 520}}, {"burger", {515, 430}}, {"cookie", {337, 458}}};
    for (const auto& [a, b] : foods)
        for (int i = 1; i <= 10; ++i)
            for (int j = 1; j <= 10; ++j) {
                const Placed pa{numbered(a, i), at.at(a).first, at.at(a).second};
                const Placed pb{numbered(b, j), at.at(b).first, at.at(b).second};
                EXPECT_EQ(countOver(pa, pb, [](int alpha) { return alpha >= kSolid; }), 0)
                    << pa.name << " overlaps " << pb.name;
            }
}

TEST(LunchBoxPictures, TheLidStandsOnTheBoxsBackWall) {
    for (int n = 1; n <= 8; ++n) {
        const Placed lid{numbered("cover", n), 530, 630};
        ASSERT_FALSE(lid.pic().rgba.empty()) << lid.name;
        // Its lower edge goes behind the box (drawn over it), and no part of it stands out at the sides.
        EXPECT_GT(countOver(lid, box(n), [](int a) { return a == 255; }), 0) << lid.name << " floats above the box";
        std::vector<bool> boxColumn(1024, false);
        for (int y = 0; y < box(n).pic().height; ++y)
            for (int x = 0; x < box(n).pic().width; ++x)
                if (box(n).pic().alpha(x, y) >= kSolid) boxColumn[size_t(box(n).left() + x)] = true;
        int outside = 0;
        for (int y = 0; y < lid.pic().height; ++y)
            for (int x = 0; x < lid.pic().width; ++x)
                if (lid.pic().alpha(x, y) >= kSolid && !boxColumn[size_t(lid.left() + x)]) ++outside;
        EXPECT_EQ(outside, 0) << lid.name << " is wider than the box it belongs to";
    }
}

TEST(LunchBoxPictures, EveryNumberOfAFamilyIsADifferentPicture) {
    struct Family {
        const char* stem;
        int count;
    };
    static const Family kFamilies[] = {{"fruit", 10},     {"icon_fruit", 10},  {"burger", 10}, {"icon_burger", 10},
                                       {"cookie", 10},    {"icon_cookie", 10}, {"box", 8},     {"cover", 8},
                                       {"spoon-fork", 9}, {"bottle", 10},      {"sticker", 10}};
    for (const Family& f : kFamilies)
        for (int i = 1; i <= f.count; ++i)
            for (int j = i + 1; j <= f.count; ++j) {
                const Picture& a = picture(numbered(f.stem, i));
                const Picture& b = picture(numbered(f.stem, j));
                ASSERT_FALSE(a.rgba.empty() || b.rgba.empty()) << f.stem << i << ", " << f.stem << j;
                EXPECT_NE(a.rgba, b.rgba) << numbered(f.stem, i) << " and " << numbered(f.stem, j) << " look the same";
            }
}

}  // namespace
