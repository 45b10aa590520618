// Compares two folders of screenshots (say, the demo's before and after a change
// to drawing): for each PNG in the first that the second also has, the mean and
// largest difference per channel (0..255) and the share of pixels off by more
// than 16. Exit status 1 when a mean exceeds the limit given (default 2).
//   shot_diff BEFORE_DIR AFTER_DIR [MAX_MEAN]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/scene/Texture.h"

namespace {

bool load(const std::filesystem::path& path, int& w, int& h, std::vector<std::uint8_t>& rgba) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return !data.empty() && fq::decodePng(data.data(), data.size(), w, h, rgba);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: shot_diff BEFORE_DIR AFTER_DIR [MAX_MEAN]\n");
        return 2;
    }
    const std::filesystem::path before(argv[1]), after(argv[2]);
    const double limit = argc > 3 ? std::atof(argv[3]) : 2.0;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(before)) {
        if (entry.path().extension() == ".png" && std::filesystem::exists(after / entry.path().filename())) {
            files.push_back(entry.path().filename());
        }
    }
    std::sort(files.begin(), files.end());
    int status = 0;
    for (const auto& name : files) {
        int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        std::vector<std::uint8_t> a, b;
        if (!load(before / name, w1, h1, a) || !load(after / name, w2, h2, b) || w1 != w2 || h1 != h2) {
            std::printf("%s: cannot compare\n", name.c_str());
            status = 1;
            continue;
        }
        double sum = 0;
        int largest = 0;
        std::size_t off = 0;
        for (std::size_t p = 0; p < a.size(); p += 4) {
            int pixelMax = 0;
            for (int c = 0; c < 4; ++c) {
                const int d = std::abs(static_cast<int>(a[p + c]) - static_cast<int>(b[p + c]));
                sum += d;
                pixelMax = std::max(pixelMax, d);
            }
            largest = std::max(largest, pixelMax);
            if (pixelMax > 16) ++off;
        }
        const double mean = sum / static_cast<double>(a.size());
        std::printf("%-24s mean %.3f  max %3d  pixels off by >16: %.2f%%\n", name.c_str(), mean, largest,
                    100.0 * static_cast<double>(off) / static_cast<double>(a.size() / 4));
        if (mean > limit) status = 1;
    }
    return status;
}
