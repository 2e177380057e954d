#pragma once
// Prints every game event as one JSON object per line while it lives:
// {"frame": F, "time": T, "event": "OnRegisterMove", "args": {"isToRegister": true}}.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace Brikolt::App {

class EventPrinter {
public:
    explicit EventPrinter(std::ostream& out);
    ~EventPrinter();
    EventPrinter(const EventPrinter&) = delete;
    EventPrinter& operator=(const EventPrinter&) = delete;

    /// The first of OnLevelComplete ("complete") and OnLevelFail ("fail"), if either came.
    [[nodiscard]] const std::optional<std::string>& Outcome() const { return m_outcome; }

private:
    std::ostream& m_out;
    std::optional<std::string> m_outcome;
    std::vector<std::function<void()>> m_unsubscribe;
};

}  // namespace Brikolt::App
