#pragma once
// The tutorial of a level that carries one: every listed piece is locked, and the pointer shows
// one piece at a time, which alone is unlocked. An interaction steps forward, an undo steps back.

#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "hints/hint_data.h"

namespace Zorvik::Brikolt {

class Hint;
class InteractableProp;

class HintManager : public Engine::Component {
public:
    std::vector<HintData> hintList;
    /// Every piece locked while the tutorial runs.
    std::vector<Engine::Ref<InteractableProp>> allProps;
    Engine::Ref<Hint> _hintObject;
    /// The next step to show.
    int _hintIndex = 0;
    bool isToNotShowTutorial = false;
    bool isHintCompleted = false;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void StopAllPropsInteractions();
    /// Handler of the prop-interaction event; only an undo steps back.
    void ShowHint(std::optional<bool> isUndo, int propIndex);

private:
    /// Handler of the stop-interaction event: a hint that ends unlocks every piece, and the
    /// tutorial's own locks are put back after it.
    void KeepTutorialLocks(bool isToStopInteraction);
    void Lock(const Engine::Ref<InteractableProp>& prop, bool locked);
};

}  // namespace Zorvik::Brikolt
