#pragma once
// Finds the UI's font files on a worker thread while start-up gets on with opening the window
// (fontconfig reads every font folder's cache first). The first text drawn waits for the
// worker if it is not done yet. The web has no threads and no fontconfig: its fonts are
// assets at known paths, and there this does nothing.

#ifndef __EMSCRIPTEN__
#include <thread>
#endif

namespace Engine {

class FontPrefetch {
public:
    FontPrefetch();
    /// Waits for the worker.
    ~FontPrefetch();
    FontPrefetch(const FontPrefetch&) = delete;
    FontPrefetch& operator=(const FontPrefetch&) = delete;

#ifndef __EMSCRIPTEN__
private:
    std::thread m_worker;
#endif
};

}  // namespace Engine
