#pragma once
// Finds the UI's font files on a worker thread while start-up gets on with opening the window
// (fontconfig reads every font folder's cache first). The first text drawn waits for the
// worker if it is not done yet.

#include <thread>

namespace Engine {

class FontPrefetch {
public:
    FontPrefetch();
    /// Waits for the worker.
    ~FontPrefetch();
    FontPrefetch(const FontPrefetch&) = delete;
    FontPrefetch& operator=(const FontPrefetch&) = delete;

private:
    std::thread m_worker;
};

}  // namespace Engine
