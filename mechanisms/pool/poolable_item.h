#pragma once
// The base of every pooled component: active while handed out, its scene object inactive while
// it waits in the pool.

#include <optional>
#include <string_view>

#include "engine/component.h"
#include "mechanisms/pool/i_object_pool.h"
#include "mechanisms/pool/i_poolable_object.h"

namespace Zorvik::Brikolt {

class PoolableItem : public Engine::Component, public IPoolableObject {
public:
    static constexpr std::string_view kTypeName = "PoolableItem";

    /// Unset until the pool first adds it; true while handed out.
    std::optional<bool> IsActive;
    /// The pool that owns it; none once the pool let it go. The pool clears this before it goes.
    IObjectPool* Pool = nullptr;

    void ReturnToPool() override;
    virtual void OnActivate();
    virtual void OnDeactivate();
    void Activate();
    void Deactivate();

    /// Destroyed by anything but its pool (a scene unload): the pool forgets it.
    void OnDestroy() override;

protected:
    [[nodiscard]] bool IsGoingAway() const { return m_goingAway; }

private:
    bool m_goingAway = false;
};

}  // namespace Zorvik::Brikolt
