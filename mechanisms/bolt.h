#pragma once
// A screw on a sleeping piece. When the piece wakes it unscrews, flies to the next free seat of
// the tray and screws in there; an undo that brings the piece back to its start, and the level's
// completion, send it home. Driven only by the event bus and tweens; it touches no physics.

#include <optional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "mechanisms/bolt_def.h"

namespace Zorvik::Brikolt {

class Bolt : public Engine::Component, public BoltDef {
public:
    using Def = BoltDef;

    Engine::Vec3 startLocalPosition;               ///< home, in the home parent's space
    Engine::Vec3 propStartPosition;                ///< world position of the pinned piece at start
    int propIndex = 0;                             ///< the pinned piece, as interaction events name it
    Engine::ObjectRef myProp;                      ///< the pinned piece
    Engine::ObjectRef parent;  ///< the home parent
    /// The running or next open sequence ends at home instead of at a seat.
    bool isInUndoState = false;
    Engine::ObjectRef boltTransform;           ///< the screw graphic, a child
    Engine::Vec3 upMovement;                   ///< the approach point of a return

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

    void PropInteraction(std::optional<bool> isUndo, int index);
    void LevelComplete();
    void PlayOpenAnimation();
    void Opened();
    void PlayClosedAnimation();

    /// Whether the bolt is in a seat or on its way to one (not home, not going home).
    [[nodiscard]] bool IsAway() const { return m_away; }

private:
    void StopMotion();

    bool m_away = false;
    bool m_seatAsked = false;  ///< holds a seat, flies to one, or counted a request past the last
};

}  // namespace Zorvik::Brikolt
