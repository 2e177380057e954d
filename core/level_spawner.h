#pragma once
// In the game scene: loads the level that stored progress names, reports its start, and
// advances stored progress when it is completed.

#include <string>
#include <vector>

#include "services/analytics_types.h"
#include "core/level_builder.h"
#include "engine/component.h"
#include "engine/event.h"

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
    /// Why the level file did not load (the loader's one line), empty while it did.
    std::string loadError;
    /// Raised with loadError when the level file does not load: the scene then has no level.
    Engine::Event<const std::string&> onLoadFailed;

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override { SpawnLevel(); }

    void SpawnLevel();
    void LevelComplete();
    void LevelFail();
    /// Raises the progression report; the analytics reporter listens.
    void AddGaEvent(::Zorvik::Brikolt::Services::ProgressionStatus status, int levelNumber);

private:
    void SpawnReplay();
    bool Spawn(int number);
};

}  // namespace Zorvik::Brikolt
