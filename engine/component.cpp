/*
 * Forwards a component's requests to the runtime of the object it sits on. Timers and routines are
 * filed under the component's id, which is how the cancel and stop-all calls find them again.
 * These calls go through m_object, which is set only after construction, so a constructor cannot
 * use them.
 */
#include "engine/component.h"

#include "engine/game_object.h"
#include "engine/runtime.h"

namespace Engine {

ObjectRef Component::ObjectHandle() const { return m_object->Handle(); }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // Before OnCreate has run only the flag is kept; no hook is run from here.
    if (!m_created) return;
    Runtime& runtime = m_object->m_runtime;
    if (enabled) {
        if (m_object->ActiveInHierarchy() && !m_object->IsDestroying() && !m_destroyQueued) runtime.EnableNow(*this);
    } else {
        runtime.DisableNow(*this);
    }
}

void Component::Invoke(std::string name, double delaySeconds, std::function<void()> operation) {
    Runtime& runtime = m_object->m_runtime;
    // The due time is in game time: a delay of 2 asked for at 10.0 falls due at 12.0, and a pause
    // postpones it.
    runtime.Timers().Schedule(m_id, std::move(name), runtime.Time().Time() + delaySeconds, std::move(operation));
}

void Component::CancelInvoke(std::string_view name) { m_object->m_runtime.Timers().Cancel(m_id, name); }

void Component::CancelInvoke() { m_object->m_runtime.Timers().CancelAll(m_id); }

bool Component::IsInvoking(std::string_view name) const { return m_object->m_runtime.Timers().IsPending(m_id, name); }

RoutineId Component::StartRoutine(Routine routine) {
    return m_object->m_runtime.StartRoutine(m_id, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { m_object->m_runtime.StopRoutine(id); }

void Component::StopAllRoutines() { m_object->m_runtime.StopRoutines(m_id); }

}  // namespace Engine
