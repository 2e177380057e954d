#pragma once
// What input, commands and the tutorial pointer see of a piece.

#include "engine/ref.h"

namespace Zorvik::Brikolt {

class IInteractable {
public:
    virtual ~IInteractable() = default;
    /// The pointer (true) or the tutorial pointer (false) is on the piece.
    virtual void OnHover(bool isHoveringByUser) = 0;
    /// The pointer left the piece or was released on it (true), or the tutorial pointer left (false).
    virtual void OnHoverExit(bool isUserExiting) = 0;
    /// The tap itself.
    virtual void Interact() = 0;
    [[nodiscard]] virtual bool IsSleeping() const = 0;
    virtual void SetIsSleeping(bool value) = 0;
    /// Whether moves on this piece count.
    [[nodiscard]] virtual bool IsInteractableProp() const = 0;
    [[nodiscard]] virtual int GetIndex() const = 0;
    [[nodiscard]] virtual Engine::ObjectRef InteractableTransform() const = 0;
    /// Puts the piece back for an undo.
    virtual void Withdraw(bool sleepingValue) = 0;
};

}  // namespace Zorvik::Brikolt
