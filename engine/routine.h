#pragma once
// Routines: functions that wait. A component-bound routine (Routine) waits in seconds of game
// time or for the next frame, stops with its component and stands still while the game is
// paused (unless it waits in unscaled seconds); a free asynchronous routine (Async)
// waits in milliseconds and resumes on the main loop between frames. Either one owns its
// coroutine frame; the runtime owns the routine once it is started.

#include "engine/coroutine.h"
#include <cstdint>
#include <exception>
#include <utility>

namespace Engine {

struct RoutineId {
    std::uint64_t value = 0;
    friend bool operator==(const RoutineId&, const RoutineId&) = default;
};

namespace detail {

/// What a suspended routine waits for.
struct WaitState {
    double wakeTime = 0.0;         // game time (Routine) or clock time (Async), seconds
    std::uint64_t wakeFrame = 0;   // resume at this frame or later (0: no frame wait)
    std::uint64_t sinceFrame = 0;  // a wait never ends in the frame it began
    bool unscaled = false;         // wakeTime is unscaled time: the wait runs through a pause
};

template <class Tag>
class CoTask {
public:
    struct promise_type {
        WaitState wait;
        CoTask get_return_object() { return CoTask(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = co::coroutine_handle<promise_type>;

    CoTask() = default;
    explicit CoTask(Handle h) : m_handle(h) {}
    CoTask(CoTask&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    CoTask& operator=(CoTask&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    CoTask(const CoTask&) = delete;
    CoTask& operator=(const CoTask&) = delete;
    ~CoTask() { Reset(); }

    [[nodiscard]] bool IsDone() const { return !m_handle || m_handle.done(); }
    [[nodiscard]] const WaitState& Wait() const { return m_handle.promise().wait; }
    [[nodiscard]] Handle Raw() const { return m_handle; }
    void Resume() {
        if (!IsDone()) m_handle.resume();
    }
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }

private:
    Handle m_handle;
};

struct RoutineTag {};
struct AsyncTag {};

// Time sources of the running runtime, for the awaitables.
double GameTimeNow();
double UnscaledTimeNow();
double ClockTimeNow();
std::uint64_t FrameNow();

}  // namespace detail

using Routine = detail::CoTask<detail::RoutineTag>;
using Async = detail::CoTask<detail::AsyncTag>;

/// In a Routine: `co_await WaitSeconds{2.0};` waits two seconds of game time.
struct WaitSeconds {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {detail::GameTimeNow() + seconds, 0, detail::FrameNow()};
    }
    void await_resume() const noexcept {}
};

/// In a Routine: `co_await WaitSecondsUnscaled{0.1};` waits 0.1 s even while the game is paused
/// (for what is shown over a paused game).
struct WaitSecondsUnscaled {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {detail::UnscaledTimeNow() + seconds, 0, detail::FrameNow(), true};
    }
    void await_resume() const noexcept {}
};

/// In a Routine: `co_await NextFrame{};` resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = {0.0, detail::FrameNow() + 1, detail::FrameNow()};
    }
    void await_resume() const noexcept {}
};

/// In an Async: `co_await Delay{100};` resumes between frames once 100 ms have passed.
/// Whatever the routine touches afterwards may be gone: re-check handles after every wait.
struct Delay {
    int milliseconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Async::Handle h) const noexcept {
        h.promise().wait = {detail::ClockTimeNow() + milliseconds / 1000.0, 0, detail::FrameNow()};
    }
    void await_resume() const noexcept {}
};

}  // namespace Engine
