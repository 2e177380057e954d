#pragma once
// A tappable piece: sleeping (kinematic, hanging) or awake (simulated). A tap wakes a sleeping
// piece and flings an awake one away on a carrier.

#include <string>
#include <string_view>

#include "core/interactable.h"
#include "core/level/prop_data.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace Engine {
class Rigidbody2D;
class MeshRenderer;
}  // namespace Engine

namespace Zorvik::Brikolt {

class InteractableProp : public Engine::Component, public IInteractable, public PropData {
public:
    /// The material property that shows the outline when above 0.
    static constexpr std::string_view OutlineMinWidth = "_OutlineMinWidth";

    Engine::Ref<Engine::MeshRenderer> propMesh;

    bool isToStopInteraction = false;

    /// Takes a level's piece record (or any PropData) whole.
    void SetPropData(const PropData& data) { static_cast<PropData&>(*this) = data; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // IInteractable
    void OnHover(bool isHoveringByUser) override;
    void OnHoverExit(bool isUserExiting) override;
    void Interact() override;
    [[nodiscard]] bool IsSleeping() const override { return isSleeping; }
    void SetIsSleeping(bool value) override { isSleeping = value; }
    [[nodiscard]] bool IsInteractableProp() const override { return !isPropNotPartOfLevel || isToCountMove; }
    [[nodiscard]] int GetIndex() const override { return propIndex; }
    [[nodiscard]] Engine::ObjectRef InteractableTransform() const override { return ObjectHandle(); }
    void Withdraw(bool sleepingValue) override;
    /// Whether a tap now would register a move (a stopped piece's tap does nothing).
    [[nodiscard]] bool TapCountsAsMove() const;
    /// Whether a tap now does nothing at all (the tutorial or a running hint has locked the piece).
    [[nodiscard]] bool IgnoresTaps() const { return isToStopInteraction; }

    /// Handler of the stop-interaction event: true stops the piece, false frees it.
    void SetPropInteraction(bool isToAllowInteraction);
    void InitializeProp();
    void SetPropInitialState();
    void WakeUp();
    void ApplyForce();
    void SetPropBack();
    /// Adds `offset` to the piece's z.
    void SetZOffset(float offset);
    void SetRigidbodyState();
    void ChangeTempLayer();

    [[nodiscard]] bool IsUserInteracting() const { return isUserInteracting; }
    [[nodiscard]] Engine::ObjectRef TempParent() const { return tempParent; }
    [[nodiscard]] Engine::Rigidbody2D* Body() const;

private:
    void SetLayerByName(std::string_view layer);
    void SetOutline(float width);

    bool isSleeping = false;
    Engine::Ref<Engine::Rigidbody2D> _rigidbody;
    Engine::ObjectRef tempParent;
    bool isUserInteracting = false;
    bool isRotationFreeze = false;
};

}  // namespace Zorvik::Brikolt
