#pragma once
// In the game scene: loads the level that stored progress names, reports its start, and
// advances stored progress when it is completed.

#include <string>
#include <vector>

#include "services/analytics_types.h"
#include "core/level_builder.h"
#include "engine/component.h"

namespace Zorvik::Brikolt {

class LevelSpawner : public Engine::Component {
public:
    std::string _levelPath = "Level/Level-";
    /// Level offset, used only while isTesting is on.
    int startLevel = 0;
    bool isTesting = false;
    bool isAlreadyActionTaken = false;
    bool isAlreadySpawned = false;
    /// Added to every level this spawner builds (set by the scene that owns it).
    std::vector<LevelAddOn> levelAddOns;

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override { SpawnLevel(); }

    void SpawnLevel();
    void LevelComplete();
    void LevelFail();
    /// Forwards a progression report to the analytics reporter.
    void AddGaEvent(::Brikolt::Services::ProgressionStatus status, int levelNumber);
};

}  // namespace Zorvik::Brikolt
