/*
 * Counts moves against the level's budget and announces, after a delay, that they are used up. It
 * also keeps a stack of inactive carriers, filled on creation and handed out on request. Moves
 * arrive through an event subscribed to only while the component is enabled.
 */
#include "core/level_manager.h"

#include <algorithm>

#include "vocabulary/event_manager.h"
#include "core/game_play_manager.h"
#include "engine/game_object.h"
#include "engine/runtime.h"

namespace Zorvik::Brikolt {

namespace {
constexpr double kCompletionDelay = 2.0;

// Gives an empty handle when there is no gameplay manager, so callers must allow for that.
Engine::ObjectRef CopyCarrier() {
    GamePlayManager* gameplay = GamePlayManager::Instance.Get();
    if (!gameplay) return {};
    return Engine::Runtime::Current()->Instantiate(gameplay->rigidbody3dObject);
}
}  // namespace

void LevelManager::OnCreate() {
    Instance = this;
    SpawnRigidbodies();
}

void LevelManager::OnEnable() { EventManager::OnRegisterMove.Subscribe<&LevelManager::RegisterMove>(this); }

void LevelManager::OnDisable() { EventManager::OnRegisterMove.Unsubscribe<&LevelManager::RegisterMove>(this); }

void LevelManager::SpawnRigidbodies() {
    for (int i = 0; i < rigidbodyCount; ++i) {
        Engine::ObjectRef carrier = CopyCarrier();
        // Failed copies are not stacked, so the stack can hold fewer than rigidbodyCount.
        if (Engine::GameObject* c = carrier.Get()) {
            c->SetActive(false);
            rigidbodiesStack.push_back(carrier);
        }
    }
}

void LevelManager::RegisterMove(bool isToRegister) {
    userMoves += isToRegister ? 1 : -1;
    if (!isToRegister) {
        if (!standingMoves.empty()) standingMoves.pop_back();
        return;
    }
    // Numbers are never reused. If move 3 is undone and another made, that one is 4, and the
    // pending check for 3 no longer finds its move.
    const std::uint64_t move = ++lastMove;
    standingMoves.push_back(move);
    // Every move at or past the budget schedules its own check, so a level is never judged
    // sooner than 2 s after its latest counted move.
    if (userMoves >= totalMoves) {
        Invoke("CheckLevelCompletion", kCompletionDelay, [this, move] { CheckLevelCompletion(move); });
    }
}

void LevelManager::CheckLevelCompletion(std::uint64_t move) {
    if (std::find(standingMoves.begin(), standingMoves.end(), move) == standingMoves.end()) return;
    if (userMoves >= totalMoves) EventManager::InvokeMovesCompleted();
}

Engine::ObjectRef LevelManager::GetRigidBodyObject() {
    while (!rigidbodiesStack.empty()) {
        Engine::ObjectRef carrier = rigidbodiesStack.back();
        rigidbodiesStack.pop_back();
        // Carriers destroyed while stacked are dropped. A live one is returned still inactive.
        if (carrier.IsAlive()) return carrier;
    }
    return CopyCarrier();
}

}  // namespace Zorvik::Brikolt
