#pragma once
// The boot scene's ad objects behind the façade: the test ad platform, the memory guard, both
// providers with the app-open component, and the consent manager.

#include <filesystem>

#include "engine/runtime.h"
#include "services/ad_network/network_settings.h"

/// Creates them from settings/ads.json and `network` (the test network's scripts); the
/// consent answer is kept in `dataDir`. Each keeps its object alive across scene loads.
void CreateAdProviderObjects(Engine::Runtime& runtime, Zorvik::Brikolt::Services::NetworkSettings network,
                             const std::filesystem::path& dataDir);
/// The same with the scripts read from settings/test-ad-network.json (a bad entry is logged).
void CreateAdProviderObjects(Engine::Runtime& runtime, const std::filesystem::path& dataDir);
