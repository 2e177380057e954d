/*
 * Draws one mass per component, on first need, and keeps it: start and event may come in either
 * order.
 */
#include "mechanisms/random_weight.h"

#include "engine/physics/rigidbody2d.h"
#include "mechanisms/level_random.h"

namespace Zorvik::Brikolt {

void RandomWeight::OnStart() {
    if (!m_mass) m_mass = LevelRandom::Range(minRange, maxRange);
}

void RandomWeight::SetRandomMass(Engine::Rigidbody2D* rigidbody2D) {
    OnStart();
    if (rigidbody2D) rigidbody2D->SetMass(*m_mass);
}

}  // namespace Zorvik::Brikolt
