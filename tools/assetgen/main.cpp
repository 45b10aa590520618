// main.cpp - assetgen: generates every picture, sound and particle file of the manifest into an
// output folder, in parallel, then the contact sheets (all pictures, and one per screen).
//   assetgen --manifest assets/manifest.json --out build/assets [--art DIR] [--jobs N] [--no-sheet]
// The pictures' SVG sources are read from --art, by default the folder "art" beside the manifest.
// Exit status 0 when every entry was made, 1 otherwise (each failure is named on stderr).
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "picture.h"
#include "plist.h"
#include "sheet.h"
#include "sound.h"

int main(int argc, char** argv) {
    std::string manifestPath, outDir, artDir;
    unsigned jobs = std::max(2u, std::thread::hardware_concurrency());
    bool sheet = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--manifest" && i + 1 < argc)
            manifestPath = argv[++i];
        else if (a == "--out" && i + 1 < argc)
            outDir = argv[++i];
        else if (a == "--art" && i + 1 < argc)
            artDir = argv[++i];
        else if (a == "--jobs" && i + 1 < argc)
            jobs = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        else if (a == "--no-sheet")
            sheet = false;
        else {
            std::fprintf(stderr, "usage: assetgen --manifest FILE --out DIR [--art DIR] [--jobs N] [--no-sheet]\n");
            return 2;
        }
    }
    if (manifestPath.empty() || outDir.empty()) {
        std::fprintf(stderr, "usage: assetgen --manifest FILE --out DIR [--art DIR] [--jobs N] [--no-sheet]\n");
        return 2;
    }
    if (artDir.empty()) artDir = (std::filesystem::path(manifestPath).parent_path() / "art").string();
    const auto start = std::chrono::steady_clock::now();
    nlohmann::json m;
    try {
        std::ifstream in(manifestPath);
        m = nlohmann::json::parse(in);
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "assetgen: %s: %s\n", manifestPath.c_str(), ex.what());
        return 1;
    }
    std::filesystem::create_directories(outDir);
    const std::string tmpDir = outDir + "/.assetgen_tmp";
    std::filesystem::create_directories(tmpDir);

    // One task list; sounds first because each runs several external tools.
    struct Task {
        char type;
        const nlohmann::json* entry;
        size_t picture;  // its place among the pictures, for the contact sheets
    };
    std::vector<Task> tasks;
    for (const auto& e : m.at("sounds")) tasks.push_back({'s', &e, 0});
    for (const auto& e : m.at("particles")) tasks.push_back({'x', &e, 0});
    const auto& pictures = m.at("pictures");
    for (size_t i = 0; i < pictures.size(); ++i) tasks.push_back({'p', &pictures[i], i});
    // The contact sheets are made from the pictures as drawn, so they need not be read back.
    std::vector<cairo_surface_t*> drawn(sheet ? pictures.size() : 0, nullptr);

    std::atomic<size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex logMutex;
    auto worker = [&] {
        for (size_t i = next++; i < tasks.size(); i = next++) {
            const Task& t = tasks[i];
            std::string err;
            bool ok = false;
            try {
                if (t.type == 's')
                    ok = assetgen::makeSound(*t.entry, outDir, tmpDir);
                else if (t.type == 'x')
                    ok = assetgen::makePlist(*t.entry, outDir);
                else
                    ok = assetgen::makePicture(*t.entry, artDir, outDir, &err, sheet ? &drawn[t.picture] : nullptr);
            } catch (const std::exception& ex) {
                err = ex.what();
            }
            if (!ok) {
                ++failures;
                std::lock_guard<std::mutex> lock(logMutex);
                std::fprintf(stderr, "assetgen: failed: %s %s\n", t.entry->value("name", std::string("?")).c_str(),
                             err.c_str());
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned j = 0; j < jobs; ++j) pool.emplace_back(worker);
    for (auto& th : pool) th.join();
    std::error_code ec;
    std::filesystem::remove_all(tmpDir, ec);

    size_t sheets = 0;
    if (sheet) sheets = assetgen::makeContactSheets(m, drawn, outDir, jobs).size();
    for (cairo_surface_t* s : drawn) cairo_surface_destroy(s);
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: %zu pictures, %zu sounds, %zu particle files, %zu contact sheets in %.1f s (%u jobs)%s\n",
                m.at("pictures").size(), m.at("sounds").size(), m.at("particles").size(), sheets, secs, jobs,
                failures ? ", with failures" : "");
    return failures ? 1 : 0;
}
