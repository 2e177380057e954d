/*
 * Shifts the object along z by the gameplay manager's offset, again on each call; without a
 * manager nothing moves.
 */
#include "core/prop_base.h"

#include "core/game_play_manager.h"
#include "engine/game_object.h"

namespace Zorvik::Brikolt {

void PropBase::SetZOffset() {
    GamePlayManager* gameplay = GamePlayManager::Instance.Get();
    if (!gameplay) return;
    Engine::Vec3 p = Object().Position();
    p.z += gameplay->zOffset;
    Object().SetPosition(p);
}

}  // namespace Zorvik::Brikolt
