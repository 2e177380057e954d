#include "mechanisms/bolt.h"

#include "vocabulary/event_manager.h"
#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/tween/tweens.h"
#include "mechanisms/bolt_place.h"
#include "mechanisms/bolt_sounds.h"

namespace Zorvik::Brikolt {

namespace {
constexpr float kSlideSeconds = 0.15f;
constexpr float kOpenSpinSeconds = 0.2f;
constexpr float kCloseSpinSeconds = 0.15f;
constexpr float kFlightSeconds = 0.5f;
constexpr float kSettleSeconds = 0.1f;
constexpr float kSamePlace = 1e-10f;

float DistanceSquared(Engine::Vec3 a, Engine::Vec3 b) {
    Engine::Vec3 d = a - b;
    return Engine::Dot(d, d);
}
}  // namespace

void Bolt::OnEnable() {
    EventManager::OnPropInteraction.Subscribe<&Bolt::PropInteraction>(this);
    EventManager::OnLevelComplete.Subscribe<&Bolt::LevelComplete>(this);
}

void Bolt::OnDisable() {
    EventManager::OnPropInteraction.Unsubscribe<&Bolt::PropInteraction>(this);
    EventManager::OnLevelComplete.Unsubscribe<&Bolt::LevelComplete>(this);
}

void Bolt::OnStart() {
    parent = Object().Parent();
    startLocalPosition = Object().LocalPosition();
    if (Engine::GameObject* prop = myProp.Get()) propStartPosition = prop->Position();
    if (isPropActiveByDefault) PropInteraction(false, propIndex);
}

// The bolt's tweens call back into it; once it is gone they must not run.
void Bolt::OnDestroy() { StopMotion(); }

// A bolt belongs to its piece even while it flies detached: when the piece goes (the level is
// unloaded), the bolt goes with it instead of landing in the next level.
void Bolt::OnUpdate() {
    if (!myProp.Id().IsNone() && !myProp && !Object().IsDestroying())
        Engine::Runtime::Current()->Destroy(ObjectHandle());
}

void Bolt::StopMotion() {
    Engine::Tweens::KillAll(ObjectHandle());
    Engine::Tweens::KillAll(boltTransform);
}

void Bolt::PropInteraction(std::optional<bool> isUndo, int index) {
    if (!isUndo || index != propIndex) return;
    if (!*isUndo) {
        Object().SetParent({}, true);
        isInUndoState = false;
        m_away = true;
        PlayOpenAnimation();
        return;
    }
    Engine::GameObject* prop = myProp.Get();
    if (!prop || DistanceSquared(prop->Position(), propStartPosition) >= kSamePlace) return;
    isInUndoState = true;
    // Only a seat this bolt asked for is given back: an undo that cuts the unscrewing short
    // leaves the tray as it was.
    if (BoltPlace* tray = BoltPlace::Instance.Get(); tray && m_seatAsked) tray->RemoveSeat();
    m_seatAsked = false;
    m_away = false;
    PlayOpenAnimation();
}

void Bolt::LevelComplete() {
    isInUndoState = true;
    m_away = false;
    PlayOpenAnimation();
}

void Bolt::PlayOpenAnimation() {
    // A new sequence replaces a running one, so a chain that was cut short never takes a
    // second seat or lands twice.
    StopMotion();
    PlayBoltSound(Object(), kUnscrewSound);
    Engine::Ref<Bolt> self(this);
    Engine::Tweens::MoveLocal(boltTransform, zRotationMove, kSlideSeconds).SetEase(easeType);
    Engine::Tweens::RotateLocalBy(boltTransform, xOpenRotation, kOpenSpinSeconds).OnComplete([self] {
        Bolt* bolt = self.Get();
        if (!bolt) return;
        Engine::Tweens::MoveLocal(bolt->boltTransform, bolt->zOpenMove, kSlideSeconds)
            .SetEase(bolt->easeType)
            .OnComplete([self] {
                if (Bolt* b = self.Get()) b->Opened();
            });
    });
}

void Bolt::Opened() {
    Engine::Ref<Bolt> self(this);
    if (isInUndoState) {
        Object().SetParent(parent, true);
        isInUndoState = false;
        upMovement = startLocalPosition + zRotationMove;
        Engine::Tweens::MoveLocal(ObjectHandle(), upMovement, kFlightSeconds).SetEase(easeType).OnComplete([self] {
            Bolt* bolt = self.Get();
            if (!bolt) return;
            Engine::Tweens::MoveLocal(bolt->ObjectHandle(), bolt->startLocalPosition, kSettleSeconds)
                .SetEase(bolt->easeType);
            bolt->PlayClosedAnimation();
        });
        return;
    }
    BoltPlace* tray = BoltPlace::Instance.Get();
    // A request past the last seat still counts, so the undo that frees it balances the tray.
    m_seatAsked = tray != nullptr;
    Engine::ObjectRef seat = tray ? tray->GetSeat() : Engine::ObjectRef();
    // No seat to go to: the bolt stays out where its open motion left it.
    if (!seat) return;
    Object().SetParent(seat, true);
    Engine::Tweens::MoveLocal(ObjectHandle(), {0, 0, 0}, kFlightSeconds).SetEase(easeType).OnComplete([self] {
        if (Bolt* bolt = self.Get()) bolt->PlayClosedAnimation();
    });
}

void Bolt::PlayClosedAnimation() {
    PlayBoltSound(Object(), kScrewInSound);  // its length covers the slide in and the last turn
    Engine::Ref<Bolt> self(this);
    Engine::Tweens::MoveLocal(boltTransform, {0, 0, 0}, kSlideSeconds).SetEase(easeType).OnComplete([self] {
        Bolt* bolt = self.Get();
        if (!bolt) return;
        Engine::Tweens::RotateLocalBy(bolt->boltTransform, bolt->xCloseRotation, kCloseSpinSeconds).OnComplete([self] {
            if (Bolt* b = self.Get()) Engine::Tweens::RotateLocal(b->boltTransform, Engine::Quat::Identity(), 0.0f);
        });
    });
}

}  // namespace Zorvik::Brikolt
