#pragma once
// A tap on a piece, with a snapshot of every piece of the level taken before it.

#include <vector>

#include "core/command.h"
#include "core/command_data.h"
#include "engine/ref.h"
#include "engine/routine.h"

namespace Zorvik::Brikolt {

class InteractableProp;

class InteractionCommand : public ICommand {
public:
    /// Records every piece of `props` (in order) as it is now.
    InteractionCommand(Engine::Ref<InteractableProp> interactable,
                       const std::vector<Engine::Ref<InteractableProp>>& props);

    void Execute() override;
    void Undo() override;
    [[nodiscard]] bool IsStale() const override;
    [[nodiscard]] bool Acted() const override { return acted; }
    /// Raises the undo's interaction event 200 ms after the undo.
    static Engine::Async SendPropInteractionEvent(Engine::Ref<InteractableProp> interactable, int propIndex);

    [[nodiscard]] const std::vector<CommandData>& Commands() const { return commands; }
    /// Whether the executed tap registered a move; only then does its undo take one back.
    [[nodiscard]] bool IsMoveRegistered() const { return isMoveRegistered; }

private:
    Engine::Ref<InteractableProp> interactable;
    bool isMoveRegistered = false;
    bool acted = false;
    std::vector<CommandData> commands;
};

}  // namespace Zorvik::Brikolt
