#pragma once
// The level-complete panel: the number of the level just completed, confetti a second later,
// and a button on to the next level.

#include "engine/component.h"
#include "engine/ref.h"

namespace Engine {
class Text;
}

namespace Zorvik::Brikolt {

class LevelComplete : public Engine::Component {
public:
    Engine::Ref<Engine::Text> levelNumberText;
    /// Shows how many moves of the budget were left over.
    Engine::Ref<Engine::Text> movesSpareText;
    Engine::ObjectRef confetti;
    /// Shown on completing the level numbered 80: every level played through.
    Engine::ObjectRef allLevelsDone;

    void OnEnable() override;
    void Initialize();
    void ShowConfetti();
    void NextBtnClick();
    void Restart();
};

}  // namespace Zorvik::Brikolt
