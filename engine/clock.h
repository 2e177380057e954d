#pragma once
// Game time. A virtual clock advances exactly 1/target-frame-rate per frame (headless runs,
// tests, baking: the same inputs at the same frames give the same bits); a real clock measures.
// While anything holds the pause, game time stands still; unscaled time keeps running for
// whatever is shown over the paused game (a full-screen ad, the settings panel).

#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace Engine {

enum class ClockKind { Virtual, Real };

class Clock {
public:
    /// Fixed physics step, seconds.
    static constexpr double kFixedStep = 0.02;
    /// Longest frame the game clock accepts; a longer stall is taken as this much time.
    static constexpr double kMaxDelta = 1.0 / 3.0;

    explicit Clock(ClockKind kind);

    [[nodiscard]] ClockKind Kind() const { return m_kind; }
    /// Game time at the start of the current frame, seconds.
    [[nodiscard]] double Time() const { return m_time; }
    /// Length of the current frame, seconds; 0 while paused.
    [[nodiscard]] double DeltaTime() const { return m_delta; }
    /// Time at the start of the current frame, paused frames included, seconds.
    [[nodiscard]] double UnscaledTime() const { return m_unscaledTime; }
    /// Length of the current frame, paused or not, seconds.
    [[nodiscard]] double UnscaledDeltaTime() const { return m_unscaledDelta; }
    /// Frames begun so far; 1 during the first frame.
    [[nodiscard]] std::uint64_t FrameCount() const { return m_frame; }
    /// Seconds since the clock began, unaffected by the game-time cap (millisecond waits use it).
    [[nodiscard]] double ClockTime() const;
    [[nodiscard]] int TargetFrameRate() const { return m_targetFrameRate; }
    /// Frames per second the game aims for; values below 1 mean the default, 60.
    void SetTargetFrameRate(int framesPerSecond);

    /// Holds (or lets go of) the pause under `holder`'s name; game time stands still from the
    /// next frame on while any holder is left. Holding twice under one name is one hold.
    void SetPaused(std::string_view holder, bool paused);
    [[nodiscard]] bool IsPaused() const { return !m_pauseHolders.empty(); }
    /// True while the current frame's game time stands still.
    [[nodiscard]] bool IsFramePaused() const { return m_framePaused; }

    /// Starts the next frame: advances game time by one frame, unless paused.
    void BeginFrame();

private:
    ClockKind m_kind;
    double m_time = 0.0;
    double m_delta = 0.0;
    double m_unscaledTime = 0.0;
    double m_unscaledDelta = 0.0;
    std::set<std::string, std::less<>> m_pauseHolders;
    bool m_framePaused = false;
    double m_virtualClock = 0.0;
    std::uint64_t m_frame = 0;
    int m_targetFrameRate = 60;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_lastFrame;
};

}  // namespace Engine
