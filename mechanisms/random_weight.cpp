/*
 * Draws a mass between the two limits and sets it on the given body; a null body is ignored.
 */
#include "mechanisms/random_weight.h"

#include "engine/physics/rigidbody2d.h"
#include "mechanisms/level_random.h"

namespace Zorvik::Brikolt {

void RandomWeight::SetRandomMass(Engine::Rigidbody2D* rigidbody2D) {
    if (rigidbody2D) rigidbody2D->SetMass(LevelRandom::Range(minRange, maxRange));
}

}  // namespace Zorvik::Brikolt
