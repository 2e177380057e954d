/*
 * Turns a dependency status and a point in time into the text that log lines show; both functions
 * are stateless.
 */
#include "services/analytics_backend.h"

#include <ctime>

namespace Zorvik::Brikolt::Services {

std::string NameOf(DependencyStatus status) {
    const auto index = static_cast<std::int32_t>(status);
    if (index >= 0 && index < static_cast<std::int32_t>(kDependencyStatusNames.size())) {
        return std::string(kDependencyStatusNames[static_cast<std::size_t>(index)]);
    }
    return std::to_string(index);
}

std::string DateTimeText(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    // gmtime_r fills the caller's own struct, where gmtime shares one between threads, and answers
    // may come from any thread.
    gmtime_r(&seconds, &parts);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return std::string(text, length);
}

}  // namespace Zorvik::Brikolt::Services
