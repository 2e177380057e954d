#pragma once
// The level-complete panel: the number of the level just completed, its stars popping in one
// by one, confetti a second later, and a button on to the next level. The last level of the set
// has a card of its own: every level done, the stars of them all, and a way to play one again.

#include <array>

#include "engine/component.h"
#include "engine/ref.h"

namespace Engine {
class Text;
}

namespace Zorvik::Brikolt {

class LevelStars;

class LevelComplete : public Engine::Component {
public:
    Engine::Ref<Engine::Text> levelNumberText;
    /// The level's three stars, drawn filled for those earned; they pop in on their own.
    std::array<Engine::Ref<Engine::Text>, 3> starIcons;
    /// What this play earned.
    Engine::Ref<LevelStars> levelStars;
    Engine::ObjectRef confetti;
    /// The usual card, and the one shown in its place at the end of the set.
    Engine::ObjectRef card;
    Engine::ObjectRef allLevelsDone;
    /// "★ 187 / 240" on the end card: the best stars of every level.
    Engine::Ref<Engine::Text> totalStarsText;
    /// Level select, opened from the end card.
    Engine::ObjectRef levelSelectMenu;

    void OnEnable() override;
    void Initialize();
    void ShowConfetti();
    void NextBtnClick();
    void OpenLevelSelect();
    void Restart();
};

}  // namespace Zorvik::Brikolt
