#pragma once
// Watches one level being played (undo, hint, failure) and records its stars when it is
// completed, or its failure, for level select.

#include "engine/component.h"
#include "engine/ref.h"

namespace Zorvik::Brikolt {

class Hud;

class LevelStars : public Engine::Component {
public:
    /// The HUD whose undo counts against the stars.
    Engine::Ref<Hud> hud;

    void OnEnable() override;
    void OnDisable() override;

    /// The stars this play of the level earned; 0 until it is completed.
    [[nodiscard]] int Earned() const { return m_earned; }

private:
    void Undone() { m_usedUndo = true; }
    void HintShown() { m_usedHint = true; }
    void LevelComplete();
    void LevelFail();

    int m_level = 0;
    bool m_usedUndo = false;
    bool m_usedHint = false;
    bool m_ended = false;  // the first of complete and fail counts, as for the HUD
    int m_earned = 0;
};

}  // namespace Zorvik::Brikolt
