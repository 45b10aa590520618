// The window baseline: a bare SDL loop that shows the title screen's pictures in
// a window at 60 frames a second (SDL_Delay pacing, vsync when the driver has
// it), opened and drawn the way the game's window is. Runs for the seconds given
// and prints the frames it showed; compare its CPU time with the game's window
// over the same time.
//   window_baseline [SECONDS]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "bench/GameScreens.h"

int main(int argc, char** argv) {
    using namespace felquist::bench;
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    GameSession game(screens()[0]);  // the title, as the game opens on it
    if (!game.ok() || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "window_baseline: cannot start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("baseline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "window_baseline: no window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    int frames = 0;
    {
        BareLoop loop(renderer, game.scene());
        const Uint64 start = SDL_GetTicks64();
        const Uint64 end = start + static_cast<Uint64>(seconds * 1000);
        Uint64 next = start;
        for (Uint64 now = start; now < end; now = SDL_GetTicks64()) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
            }
            loop.draw();
            SDL_RenderPresent(renderer);
            ++frames;
            next += 1000 / 60;
            const Uint64 after = SDL_GetTicks64();
            if (after < next) SDL_Delay(static_cast<Uint32>(next - after));
            if (after > next + 100) next = after;  // fell far behind: do not race to catch up
        }
    }
    std::printf("window_baseline: %d frames in %.1f s on the %s renderer\n", frames, seconds, info.name);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return 0;
}
