#pragma once
// The ad platform of the process, as a phone's SDK singletons are: the test network, its
// mediation and consent faces and the memory figures. An empty part is simply not there;
// callers check.

#include <filesystem>
#include <memory>

#include "services/ad_network/consent_sdk.h"
#include "services/ad_network/mediation_sdk.h"
#include "services/ad_network/memory_figures.h"
#include "services/ad_network/test_ad_network.h"

namespace Zorvik::Brikolt::Services {

struct AdPlatform {
    std::shared_ptr<TestAdNetwork> network;
    std::shared_ptr<MediationSdk> mediation;
    std::shared_ptr<ConsentSdk> consent;
    std::shared_ptr<IMemoryFigures> memory;
};

/// The whole platform over one network made from `settings`; the consent answer is kept in
/// `dataDir`/consent.json (an empty `dataDir`: for this run only).
[[nodiscard]] AdPlatform MakeAdPlatform(NetworkSettings settings, const std::filesystem::path& dataDir);

/// Installs a platform for its lifetime, then puts back what was there. Main thread only.
class AdPlatformScope {
public:
    explicit AdPlatformScope(AdPlatform platform);
    ~AdPlatformScope();
    AdPlatformScope(const AdPlatformScope&) = delete;
    AdPlatformScope& operator=(const AdPlatformScope&) = delete;

private:
    AdPlatform m_previous;
};

/// The installed platform; its parts are null when none is installed.
[[nodiscard]] const AdPlatform& CurrentAdPlatform();

}  // namespace Zorvik::Brikolt::Services
