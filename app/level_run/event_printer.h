#pragma once
// Prints every game event as one JSON object per line while it lives:
// {"frame": F, "time": T, "event": "OnRegisterMove", "args": {"isToRegister": true}}.

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Zorvik::Brikolt::Services {
class TestAdNetwork;
}

namespace Zorvik::Brikolt::App {

class EventPrinter {
public:
    explicit EventPrinter(std::ostream& out);
    ~EventPrinter();
    EventPrinter(const EventPrinter&) = delete;
    EventPrinter& operator=(const EventPrinter&) = delete;

    /// Also prints what happens on the installed test ad network (installed at boot, so
    /// called once the boot scene is built); does nothing when none is installed.
    void WatchAds();

    /// The first of OnLevelComplete ("complete") and OnLevelFail ("fail"), if either came.
    [[nodiscard]] const std::optional<std::string>& Outcome() const { return m_outcome; }

private:
    void PrintLine(const char* event, nlohmann::ordered_json args);

    std::ostream& m_out;
    std::weak_ptr<Services::TestAdNetwork> m_adNetwork;
    int m_adListener = 0;
    std::optional<std::string> m_outcome;
    std::vector<std::function<void()>> m_unsubscribe;
};

}  // namespace Zorvik::Brikolt::App
