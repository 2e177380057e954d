#pragma once
// The persistent analytics and ad objects of the boot scene.

#include <filesystem>

#include "engine/runtime.h"

/// Installs this run's analytics services (outboxes in `dataDir`, the desktop back end) and
/// creates the reporter with its remote-configuration component, the ad façade with its
/// no-video panel and ad indicator, and the reward callbacks. Each keeps its object alive
/// across scene loads. Settings come from settings/analytics.json and
/// settings/remote-config-backend.json; a bad file is logged and its defaults are used.
void CreateAnalyticsObjects(Engine::Runtime& runtime, const std::filesystem::path& dataDir);
