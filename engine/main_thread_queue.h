#pragma once
// Work handed to the main thread from any thread (SDK answers, back-end callbacks). The runtime
// runs it between frames, in the order it was posted.

#include <functional>

namespace Engine::MainThreadQueue {

/// Thread-safe. `work` runs on the main thread between two frames.
void Post(std::function<void()> work);
/// Runs everything posted so far; called by the runtime on the main thread.
void Drain();
/// Number of items waiting.
[[nodiscard]] std::size_t Pending();

}  // namespace Engine::MainThreadQueue
