/*
 * Walks through the tutorial steps on prop-interaction events, locking and unlocking pieces as it
 * goes. Creation locks the listed pieces, makes the pointer object and shows the first step; later
 * events move _hintIndex, which stands one past the step on display. Showing the next step does
 * not lock the piece just tapped; an undo locks the piece of the step it leaves. Reaching the end
 * of the list completes the tutorial for good, so a later undo does not bring it back.
 */
#include "hints/hint_manager.h"

#include <algorithm>

#include "vocabulary/event_manager.h"
#include "core/game_play_manager.h"
#include "core/interactable_prop.h"
#include "vocabulary/prefs_handler.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "hints/hint.h"

namespace Zorvik::Brikolt {

void HintManager::OnCreate() {
    isToNotShowTutorial = PrefsHandler::GetBool(PrefsHandler::IsToNotShowTutorial);
    if (isToNotShowTutorial) return;
    // Has to come before the first ShowHint, which unlocks the piece of step 0; the other way
    // round that piece would be locked again.
    StopAllPropsInteractions();
    Engine::Runtime& runtime = *Engine::Runtime::Current();
    GamePlayManager* gameplay = GamePlayManager::Instance.Get();
    Engine::ObjectRef copy;
    if (gameplay && !gameplay->hintObject.IsEmpty()) copy = runtime.Instantiate(gameplay->hintObject);
    if (!copy) copy = runtime.CreateObject("Hint");  // no art: the pointer still tracks its piece
    Hint* hint = copy->GetComponent<Hint>();
    if (!hint) hint = &copy->AddComponent<Hint>();
    _hintObject = hint;
    ShowHint(std::nullopt, 0);
}

void HintManager::OnEnable() {
    if (isToNotShowTutorial) {
        if (Hint* hint = _hintObject.Get()) hint->Object().SetActive(false);
    }
    EventManager::OnPropInteraction.Subscribe<&HintManager::ShowHint>(this);
    EventManager::OnSetPropInteraction.Subscribe<&HintManager::KeepTutorialLocks>(this);
}

void HintManager::OnDisable() {
    EventManager::OnPropInteraction.Unsubscribe<&HintManager::ShowHint>(this);
    EventManager::OnSetPropInteraction.Unsubscribe<&HintManager::KeepTutorialLocks>(this);
}

void HintManager::Lock(const Engine::Ref<InteractableProp>& prop, bool locked) {
    if (InteractableProp* piece = prop.Get()) piece->isToStopInteraction = locked;
}

void HintManager::StopAllPropsInteractions() {
    if (isToNotShowTutorial) return;
    for (const auto& prop : allProps) Lock(prop, true);
}

void HintManager::ShowHint(std::optional<bool> isUndo, int /*propIndex*/) {
    if (isToNotShowTutorial || isHintCompleted) return;
    const int steps = static_cast<int>(hintList.size());
    // With step 1 on display _hintIndex is 2: an undo lowers it to 1, locks that step's piece and
    // lowers it to 0, then step 0 is shown and the index ends at 1. An undo on the first step
    // reaches -1, is clamped to 0 and shows step 0 again.
    if (isUndo.value_or(false)) {
        _hintIndex -= 1;
        if (_hintIndex >= 0 && _hintIndex < steps) Lock(hintList[_hintIndex].Prop, true);
        _hintIndex -= 1;
    }
    if (_hintIndex <= 0) _hintIndex = 0;
    Hint* hint = _hintObject.Get();
    if (_hintIndex >= steps) {
        isHintCompleted = true;
        if (hint) hint->Object().SetActive(false);
        return;
    }
    const HintData& step = hintList[_hintIndex];
    if (hint) {
        hint->prop = step.Prop;
        if (InteractableProp* piece = step.Prop.Get()) {
            hint->Object().SetParent(piece->ObjectHandle(), true);
            hint->Object().SetLocalPosition(step.HintLocalPosition);
        }
    }
    // Comes after the undo's lock, so a piece used by two neighbouring steps ends up free.
    Lock(step.Prop, false);
    _hintIndex += 1;
}

void HintManager::KeepTutorialLocks(bool isToStopInteraction) {
    if (isToStopInteraction || isToNotShowTutorial || isHintCompleted) return;
    // The pieces of the steps reached so far stay free; the rest are the tutorial's to keep.
    for (const auto& prop : allProps) {
        // With _hintIndex at 2 the pieces of steps 0 and 1 count as reached, even if one of them
        // returns in a later step.
        bool reached = std::any_of(hintList.begin(),
                                   hintList.begin() + std::min<int>(_hintIndex, static_cast<int>(hintList.size())),
                                   [&](const HintData& step) { return step.Prop == prop; });
        Lock(prop, !reached);
    }
}

}  // namespace Zorvik::Brikolt
