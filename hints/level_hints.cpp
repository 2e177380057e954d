/*
 * Copies the level data's hint sections into components on the level root, replacing each piece
 * number by a handle to the piece itself. The root's LevelManager must already list the pieces,
 * since each number is looked up there.
 */
#include "hints/level_hints.h"

#include "core/interactable_prop.h"
#include "core/level/level_data.h"
#include "core/level_manager.h"
#include "engine/game_object.h"
#include "hints/auto_hint_manager.h"
#include "hints/hint_manager.h"

namespace Zorvik::Brikolt {

namespace {

// The loader has checked that every propIndex names a piece.
Engine::Ref<InteractableProp> PieceOf(const LevelManager& level, int propIndex) {
    // A linear search that takes the first match and skips empty handles; with no match the result
    // is an empty handle.
    for (const auto& ref : level.levelProps) {
        if (const InteractableProp* prop = ref.Get(); prop && prop->propIndex == propIndex) return ref;
    }
    return {};
}

}  // namespace

void AddLevelHints(Engine::Runtime& /*runtime*/, Engine::ObjectRef root, const LevelData& level) {
    Engine::GameObject& object = *root.Get();
    const LevelManager& manager = *object.GetComponent<LevelManager>();

    auto& autoHints = object.AddComponent<AutoHintManager>();
    autoHints.timeOffset = level.timeOffset;
    for (const AutoHintStepData& stepData : level.solution) {
        AutoHintData step;
        step.isToInteractWithMultipleProps = stepData.isToInteractWithMultipleProps;
        for (const ProgressMonitorData& monitor : stepData.progressList) {
            // The false marks the piece as not yet tapped, which is where each step has to start.
            step.progressList.push_back({PieceOf(manager, monitor.propIndex), false, monitor.timeDelay});
        }
        autoHints.hintList.push_back(std::move(step));
    }

    // Without tutorial steps no HintManager is added, so tutorialAllProps is not read and locks
    // nothing.
    if (level.tutorial.empty()) return;
    auto& tutorial = object.AddComponent<HintManager>();
    for (const TutorialStepData& step : level.tutorial) {
        tutorial.hintList.push_back({PieceOf(manager, step.propIndex), step.hintLocalPosition});
    }
    for (int propIndex : level.tutorialAllProps) tutorial.allProps.push_back(PieceOf(manager, propIndex));
}

}  // namespace Zorvik::Brikolt
