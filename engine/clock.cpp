/*
 * Advances game time and unscaled time from one frame length, either fixed or measured. BeginFrame
 * does the work once per frame; the frame times read elsewhere are the values it last stored.
 * SetPaused only edits the set of holders that BeginFrame checks.
 */
#include "engine/clock.h"

#include <algorithm>

namespace Engine {

Clock::Clock(ClockKind kind) : m_kind(kind), m_start(std::chrono::steady_clock::now()), m_lastFrame(m_start) {}

double Clock::ClockTime() const {
    if (m_kind == ClockKind::Virtual) return m_virtualClock;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
}

void Clock::SetTargetFrameRate(int framesPerSecond) { m_targetFrameRate = framesPerSecond < 1 ? 60 : framesPerSecond; }

void Clock::SetPaused(std::string_view holder, bool paused) {
    if (paused) {
        m_pauseHolders.emplace(holder);
    } else if (auto it = m_pauseHolders.find(holder); it != m_pauseHolders.end()) {
        m_pauseHolders.erase(it);
    }
}

void Clock::BeginFrame() {
    double delta;
    if (m_kind == ClockKind::Virtual) {
        delta = 1.0 / m_targetFrameRate;
        // Adds the uncapped length: at 2 frames per second this gains 0.5 s while unscaled time
        // gains 1/3 s.
        m_virtualClock += delta;
    } else {
        auto now = std::chrono::steady_clock::now();
        delta = std::chrono::duration<double>(now - m_lastFrame).count();
        m_lastFrame = now;
        // The measured length would run from construction and count startup, so frame one takes
        // the nominal length.
        if (m_frame == 0) delta = 1.0 / m_targetFrameRate;
    }
    m_unscaledDelta = std::clamp(delta, 0.0, kMaxDelta);
    m_unscaledTime += m_unscaledDelta;
    m_framePaused = IsPaused();
    m_delta = m_framePaused ? 0.0 : m_unscaledDelta;
    m_time += m_delta;
    ++m_frame;
}

}  // namespace Engine
