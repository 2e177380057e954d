#pragma once
// The ad components' status lines: through the analytics reporter's log switch.

#include <string_view>

#include "analytics/analytics_manager.h"

inline void PrintAdStatus(std::string_view msg) {
    if (AnalyticsManager* reporter = AnalyticsManager::Instance.Get()) reporter->ShowLogs(msg);
}

/// "True" or "False", as the status lines spell a flag.
[[nodiscard]] inline const char* TrueFalse(bool value) { return value ? "True" : "False"; }
