/*
 * Keeps one mutex-guarded list of callbacks, which Post appends to and Drain takes away as a
 * single batch.
 */
#include "engine/main_thread_queue.h"

#include <mutex>
#include <vector>

namespace Engine::MainThreadQueue {
namespace {

std::mutex& Mutex() {
    static std::mutex m;
    return m;
}

std::vector<std::function<void()>>& Items() {
    static std::vector<std::function<void()>> items;
    return items;
}

}  // namespace

void Post(std::function<void()> work) {
    std::lock_guard lock(Mutex());
    Items().push_back(std::move(work));
}

void Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(Mutex());
        batch.swap(Items());
    }
    // Runs with the lock released, so work may call Post without deadlock; what it posts waits for
    // the next Drain.
    for (auto& work : batch) work();
}

std::size_t Pending() {
    std::lock_guard lock(Mutex());
    return Items().size();
}

}  // namespace Engine::MainThreadQueue
