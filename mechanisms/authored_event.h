#pragma once
// An event set up in the level file: the operations it calls, in the order authored.

#include <functional>
#include <utility>
#include <vector>

namespace Zorvik::Brikolt {

class AuthoredEvent {
public:
    void AddListener(std::function<void()> call) { m_calls.push_back(std::move(call)); }
    [[nodiscard]] bool HasListeners() const { return !m_calls.empty(); }
    void Invoke() const {
        // A copy: a call may add to the list, and the additions wait for the next run.
        std::vector<std::function<void()>> calls = m_calls;
        for (const auto& call : calls) call();
    }

private:
    std::vector<std::function<void()>> m_calls;
};

}  // namespace Zorvik::Brikolt
