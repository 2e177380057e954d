#pragma once
// The first component of a run: stored settings, frame rate, then the loading screen.
// It also carries the interstitial timer intervals the ad layer reads.

#include "engine/component.h"
#include "engine/ref.h"

namespace Zorvik::Brikolt {

class GameManager : public Engine::Component {
public:
    static constexpr int kExecutionOrder = -999;
    static inline Engine::Ref<GameManager> Instance;

    /// The loading screen, activated on the first run.
    Engine::ObjectRef loadingObject;
    float firstAdTime = 60.0f;
    float adTimer = 30.0f;
    bool isToShowSingleBanner = false;

    void OnCreate() override;
    void OnStart() override;
};

}  // namespace Zorvik::Brikolt
