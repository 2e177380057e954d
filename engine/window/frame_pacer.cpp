#include "engine/window/frame_pacer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

FramePacer::FramePacer(double targetPeriod, double refreshPeriod)
    : m_target(std::max(targetPeriod, 1e-6)), m_refresh(std::max(refreshPeriod, 0.0)) {}

void FramePacer::Advance(double now) {
    // After a stall of more than a frame, start the grid afresh rather than rush to catch up.
    m_due = m_due < 0.0 || now > m_due + 2.0 * m_target ? now : m_due + m_target;
}

double FramePacer::Idle(double now) {
    Advance(now);
    return m_due + m_target;
}

double FramePacer::Presented(double now) {
    Advance(now);
    const double next = m_due + m_target;
    if (m_refresh <= 0.0) return next;
    if (m_refresh >= m_target) return now;  // every refresh is a frame, or slower than one
    // The refresh nearest to `next`, counted from this one: present blocks until it if the frame
    // starts a little after the refresh just before it.
    const double refreshes = std::round((next - now) / m_refresh);
    if (refreshes <= 1.0) return now;
    return now + (refreshes - 1.0) * m_refresh + 0.25 * m_refresh;
}

}  // namespace Engine
