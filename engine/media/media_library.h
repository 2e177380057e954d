#pragma once
// The desktop program names none of the SDL2 family at link time: each of those libraries is
// opened when the program first calls into it (engine/media/media_functions.cpp stands in for
// every function it calls). A run that shows, plays and measures nothing (headless play,
// validate, prove) therefore maps none of them, nor the eighty-odd libraries they pull in.

#include <mutex>

namespace Engine {

class MediaLibrary {
public:
    enum Name { Sdl, Mixer, Ttf, Image, Fontconfig, Count };

    /// The address of `symbol` in `library`, opening the library on first need. A library or a
    /// function that is not there stops the program with one line naming it: a call cannot go on.
    [[nodiscard]] static void* Symbol(Name library, const char* symbol);

    template <typename Function>
    [[nodiscard]] static Function Find(Name library, const char* symbol) {
        return reinterpret_cast<Function>(Symbol(library, symbol));
    }

private:
    static void* Handle(Name library);
    static std::mutex s_mutex;
    static void* s_handles[Count];
};

}  // namespace Engine
