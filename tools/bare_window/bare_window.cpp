// The yardstick for the game's start-up time and memory: a bare SDL window with a renderer,
// the same size as the game's, presenting empty frames at 60 per second.
// Usage: brikolt-bare-window [FRAMES]   (default 1)

#include <SDL.h>

#include <cstdlib>
#include <cstdio>

int main(int argc, char** argv) {
    int frames = argc > 1 ? std::atoi(argv[1]) : 1;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    for (int i = 0; i < frames; ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {}
        Uint64 start = SDL_GetTicks64();
        SDL_SetRenderDrawColor(renderer, 236, 230, 218, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        Uint64 spent = SDL_GetTicks64() - start;
        if (spent < 16) SDL_Delay(static_cast<Uint32>(16 - spent));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
