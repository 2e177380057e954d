#pragma once
// Opening a web address in the system's browser. Only http and https addresses are handed over,
// and never through a shell.

#include <functional>
#include <string_view>

namespace Engine {

/// Opens `address` when it is an http or https address; anything else is refused with a log
/// line. Returns whether it was handed to the system.
bool OpenUrl(std::string_view address);

/// Replaces what hands the address to the system (tests); an empty opener restores the default.
void SetUrlOpener(std::function<bool(std::string_view)> opener);

}  // namespace Engine
