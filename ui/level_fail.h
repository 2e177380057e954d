#pragma once
// The level-fail panel: a shaking fail icon and a button to try the same level again.

#include "engine/component.h"
#include "engine/ref.h"

namespace Zorvik::Brikolt {

class LevelFail : public Engine::Component {
public:
    Engine::ObjectRef failIcon;

    void OnEnable() override;
    void RestartScene();
};

}  // namespace Zorvik::Brikolt
