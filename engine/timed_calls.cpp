/*
 * Keeps scheduled calls in an unsorted vector and runs the due ones one at a time, searching
 * afresh for each. Cancelling only marks an entry; RunDue skips marked entries and erases them at
 * its end, so Count() includes them until then.
 */
#include "engine/timed_calls.h"

#include <algorithm>

namespace Engine {

void TimedCalls::Schedule(ComponentId owner, std::string name, double dueTime, std::function<void()> operation) {
    m_calls.push_back({dueTime, m_nextSequence++, owner, std::move(name), std::move(operation)});
}

void TimedCalls::Cancel(ComponentId owner, std::string_view name) {
    for (Call& c : m_calls) {
        if (c.owner == owner && c.name == name) c.cancelled = true;
    }
}

void TimedCalls::CancelAll(ComponentId owner) {
    for (Call& c : m_calls) {
        if (c.owner == owner) c.cancelled = true;
    }
}

bool TimedCalls::IsPending(ComponentId owner, std::string_view name) const {
    return std::any_of(m_calls.begin(), m_calls.end(),
                       [&](const Call& c) { return !c.cancelled && c.owner == owner && c.name == name; });
}

void TimedCalls::RunDue(double now, const std::function<bool(ComponentId)>& isOwnerAlive) {
    if (m_calls.empty()) return;
    // Calls scheduled by a running operation get this sequence or higher, so one that reschedules
    // itself with no delay cannot keep the loop going forever.
    const std::uint64_t horizon = m_nextSequence;
    for (;;) {
        // The earliest due call; calls scheduled during this run wait for the next frame.
        auto next = m_calls.end();
        for (auto it = m_calls.begin(); it != m_calls.end(); ++it) {
            if (it->cancelled || it->due > now || it->sequence >= horizon) continue;
            if (next == m_calls.end() || it->due < next->due ||
                (it->due == next->due && it->sequence < next->sequence)) {
                next = it;
            }
        }
        if (next == m_calls.end()) break;
        // Moved out and erased before running, because the operation may schedule a call,
        // reallocating the vector and invalidating the iterator.
        std::function<void()> operation = std::move(next->operation);
        ComponentId owner = next->owner;
        m_calls.erase(next);
        if (isOwnerAlive(owner)) operation();
    }
    std::erase_if(m_calls, [](const Call& c) { return c.cancelled; });
}

}  // namespace Engine
