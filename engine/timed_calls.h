#pragma once
// Timed calls: an operation of a component, scheduled under a name to run once after a delay.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object_id.h"

namespace Engine {

class TimedCalls {
public:
    void Schedule(ComponentId owner, std::string name, double dueTime, std::function<void()> operation);
    void Cancel(ComponentId owner, std::string_view name);
    void CancelAll(ComponentId owner);
    [[nodiscard]] bool IsPending(ComponentId owner, std::string_view name) const;
    [[nodiscard]] std::size_t Count() const { return m_calls.size(); }
    /// Runs, in order of due time and then of scheduling, every call due at `now` that was
    /// scheduled before this run began. `isOwnerAlive` drops calls of destroyed owners.
    void RunDue(double now, const std::function<bool(ComponentId)>& isOwnerAlive);

private:
    struct Call {
        double due;
        std::uint64_t sequence;
        ComponentId owner;
        std::string name;
        std::function<void()> operation;
        bool cancelled = false;
    };
    std::vector<Call> m_calls;
    std::uint64_t m_nextSequence = 1;
};

}  // namespace Engine
