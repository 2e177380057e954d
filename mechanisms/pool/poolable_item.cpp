#include "mechanisms/pool/poolable_item.h"

#include "engine/game_object.h"

namespace Zorvik::Brikolt {

void PoolableItem::ReturnToPool() {
    if (Pool) Pool->ReturnObject(this);
}

void PoolableItem::OnActivate() {
    if (!m_goingAway) Object().SetActive(true);
}

void PoolableItem::OnDeactivate() {
    if (!m_goingAway) Object().SetActive(false);
}

void PoolableItem::Activate() {
    if (IsActive == true) return;
    IsActive = true;
    OnActivate();
}

void PoolableItem::Deactivate() {
    if (IsActive == false) return;
    IsActive = false;
    OnDeactivate();
}

void PoolableItem::OnDestroy() {
    // Its scene object is already on its way out: the pool must not touch it again.
    m_goingAway = true;
    if (IObjectPool* pool = Pool) pool->Remove(this);
}

}  // namespace Zorvik::Brikolt
