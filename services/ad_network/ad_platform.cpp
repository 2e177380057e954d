/*
 * Builds the ad services around one shared network and keeps the current set in a single
 * process-wide slot. AdPlatformScope moves the previous set into itself and moves it back when
 * destroyed, so nested scopes must end in reverse order.
 */
#include "services/ad_network/ad_platform.h"

namespace Zorvik::Brikolt::Services {
namespace {

// A function-local static is built on first use, so initialization order between source files does
// not matter.
AdPlatform& Installed() {
    static AdPlatform platform;
    return platform;
}

}  // namespace

AdPlatform MakeAdPlatform(NetworkSettings settings, const std::filesystem::path& dataDir) {
    AdPlatform platform;
    // Copied out first, because settings is moved into the network below.
    const ConsentSettings consent = settings.consent;
    const MemorySettings memory = settings.memory;
    platform.network = std::make_shared<TestAdNetwork>(std::move(settings));
    platform.mediation = std::make_shared<MediationSdk>(*platform.network);
    // ConsentSdk keeps a plain reference to the network, which therefore has to outlive it.
    platform.consent = std::make_shared<ConsentSdk>(
        *platform.network, consent, dataDir.empty() ? std::filesystem::path() : dataDir / "consent.json");
    platform.memory = std::make_shared<ProcMemoryFigures>(memory);
    return platform;
}

AdPlatformScope::AdPlatformScope(AdPlatform platform) : m_previous(std::move(Installed())) {
    Installed() = std::move(platform);
}

AdPlatformScope::~AdPlatformScope() { Installed() = std::move(m_previous); }

const AdPlatform& CurrentAdPlatform() { return Installed(); }

}  // namespace Zorvik::Brikolt::Services
