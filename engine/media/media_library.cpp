/*
 * Opens shared libraries at run time and looks up functions in them. Symbol gets the library from
 * Handle, which opens it on the first request and keeps it in a table guarded by the mutex.
 */
#include "engine/media/media_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace Engine {

std::mutex MediaLibrary::s_mutex;
void* MediaLibrary::s_handles[MediaLibrary::Count] = {};

namespace {

// The runtime packages' file names (what the development packages' links point at).
constexpr const char* kFileNames[MediaLibrary::Count] = {
    "libSDL2-2.0.so.0",       "libSDL2_mixer-2.0.so.0", "libSDL2_ttf-2.0.so.0",
    "libSDL2_image-2.0.so.0", "libfontconfig.so.1",
};

[[noreturn]] void CannotGoOn(const char* what, const char* why) {
    std::fprintf(stderr, "%s: %s\n", what, why ? why : "not found");
    std::exit(1);
}

}  // namespace

void* MediaLibrary::Handle(Name library) {
    const std::lock_guard lock(s_mutex);
    if (!s_handles[library]) {
        // RTLD_NOW resolves the library's undefined functions here, so a missing one fails at
        // opening and not in a later call.
        s_handles[library] = dlopen(kFileNames[library], RTLD_NOW | RTLD_LOCAL);
        if (!s_handles[library]) CannotGoOn(kFileNames[library], dlerror());
    }
    return s_handles[library];
}

void* MediaLibrary::Symbol(Name library, const char* symbol) {
    void* handle = Handle(library);
    // Clears any older error, so the text read below belongs to this lookup.
    dlerror();  // its text is per thread
    void* address = dlsym(handle, symbol);
    if (!address) CannotGoOn(symbol, dlerror());
    return address;
}

}  // namespace Engine
