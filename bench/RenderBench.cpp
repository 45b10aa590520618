// Software drawing costs on the game's own screens, each beside its baseline in
// the same run: a bare SDL loop of SDL_RenderCopyExF over the same pictures at
// the same places (built once from the screen's tree), on the same kind of
// software target. `mean_diff` checks that both drew the same pixels (mean
// difference per channel, 0..255). Also: a whole shot (draw, read back, PNG).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/GameScreens.h"
#include "engine/platform/sdl/Offscreen.h"
#include "engine/platform/sdl/SdlRenderer.h"

namespace {

using namespace fq;
using namespace felquist::bench;

double meanDifference(const SDL_Surface* a, const SDL_Surface* b) {
    const auto* pa = static_cast<const Uint8*>(a->pixels);
    const auto* pb = static_cast<const Uint8*>(b->pixels);
    double sum = 0;
    const std::size_t n = static_cast<std::size_t>(a->pitch) * static_cast<std::size_t>(a->h);
    for (std::size_t i = 0; i < n; ++i) sum += std::abs(static_cast<int>(pa[i]) - static_cast<int>(pb[i]));
    return sum / static_cast<double>(n);
}

// --- benchmarks -------------------------------------------------------------------

void BM_SoftwareDraw(benchmark::State& state, const Screen& screen) {
    GameSession game(screen);
    SoftwareTarget target;
    if (!game.ok() || !target.renderer) {
        state.SkipWithError("cannot launch the game or make a software target");
        return;
    }
    SdlRenderer renderer(target.renderer);
    target.renderer = nullptr;  // owned by the SdlRenderer now
    for (auto _ : state) renderer.drawFrame(game.scene());
    // The same pictures by the bare loop, for the pixel check.
    SoftwareTarget bare;
    BareLoop loop(bare.renderer, game.scene());
    loop.draw();
    state.counters["mean_diff"] = meanDifference(target.surface, bare.surface);
    state.counters["pictures"] = static_cast<double>(loop.size());
}

void BM_BareCopyLoop(benchmark::State& state, const Screen& screen) {
    GameSession game(screen);
    SoftwareTarget target;
    if (!game.ok() || !target.renderer) {
        state.SkipWithError("cannot launch the game or make a software target");
        return;
    }
    BareLoop loop(target.renderer, game.scene());
    for (auto _ : state) loop.draw();
    state.counters["pictures"] = static_cast<double>(loop.size());
}

// A shot as the scenario runner takes one: draw offscreen, read back, write the PNG.
void BM_Shot(benchmark::State& state, const Screen& screen) {
    GameSession game(screen);
    const std::string path = (std::filesystem::temp_directory_path() / "felquist-render-bench-shot.png").string();
    Image image;
    const std::unique_ptr<SoftwareImageTarget> target = SoftwareImageTarget::open({1024, 768});
    for (auto _ : state) {
        if (!target || !target->shoot(game.scene(), image) || !writePng(path, image)) {
            state.SkipWithError("the shot failed");
            break;
        }
    }
    state.counters["png_bytes"] =
        static_cast<double>(std::filesystem::exists(path) ? std::filesystem::file_size(path) : 0);
    std::filesystem::remove(path);
}

void BM_WritePng(benchmark::State& state, const Screen& screen) {
    GameSession game(screen);
    const std::string path = (std::filesystem::temp_directory_path() / "felquist-render-bench-png.png").string();
    Image image;
    if (const std::unique_ptr<SoftwareImageTarget> target = SoftwareImageTarget::open({1024, 768})) {
        target->shoot(game.scene(), image);
    }
    for (auto _ : state) writePng(path, image);
    std::filesystem::remove(path);
}

const bool registered = [] {
    for (const Screen& s : screens()) {
        const std::string name = s.name;
        benchmark::RegisterBenchmark(("BM_SoftwareDraw/" + name).c_str(), BM_SoftwareDraw, s)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_BareCopyLoop/" + name).c_str(), BM_BareCopyLoop, s)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Shot/" + name).c_str(), BM_Shot, s)->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_WritePng/wake-up-lamps", BM_WritePng, screens()[2])->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
