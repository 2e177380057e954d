#include "services/haptics/haptics_registry.h"

#include <utility>

#include "services/haptics/desktop_haptics.h"

namespace Brikolt::Services {
namespace {

std::shared_ptr<IHaptics>& Installed() {
    static std::shared_ptr<IHaptics> haptics;
    return haptics;
}

}  // namespace

IHaptics& Haptics::Instance() {
    std::shared_ptr<IHaptics>& installed = Installed();
    if (!installed) installed = std::make_shared<DesktopHaptics>();
    return *installed;
}

std::shared_ptr<IHaptics> Haptics::Install(std::shared_ptr<IHaptics> haptics) {
    return std::exchange(Installed(), std::move(haptics));
}

}  // namespace Brikolt::Services
