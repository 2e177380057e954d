/*
 * Keeps one process-wide haptics pointer, picks the web or desktop class at compile time, and
 * builds it when Instance finds the slot empty.
 */
#include "services/haptics/haptics_registry.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include "services/haptics/web_haptics.h"
using DefaultHaptics = Zorvik::Brikolt::Services::WebHaptics;
#else
#include "services/haptics/desktop_haptics.h"
using DefaultHaptics = Zorvik::Brikolt::Services::DesktopHaptics;
#endif

namespace Zorvik::Brikolt::Services {
namespace {

std::shared_ptr<IHaptics>& Installed() {
    static std::shared_ptr<IHaptics> haptics;
    return haptics;
}

}  // namespace

IHaptics& Haptics::Instance() {
    std::shared_ptr<IHaptics>& installed = Installed();
    if (!installed) installed = std::make_shared<DefaultHaptics>();
    return *installed;
}

std::shared_ptr<IHaptics> Haptics::Install(std::shared_ptr<IHaptics> haptics) {
    // Installing null empties the slot, so the next Instance call builds a fresh default object.
    return std::exchange(Installed(), std::move(haptics));
}

}  // namespace Zorvik::Brikolt::Services
