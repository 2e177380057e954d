/*
 * Sets the look of the pieces again in each late update from their current state. Two maps keyed
 * by object serial hold what a single frame cannot tell: the carrier last looked up and the time a
 * flight began. An undo comes in as an event: RegisterMove stores the poses, LeaveGhosts compares
 * them with the live ones on the late updates that follow, and OnLateUpdate fades and destroys the
 * ghosts that result.
 */
#include "ui/piece_looks.h"

#include <algorithm>

#include "core/interactable_prop.h"
#include "engine/carrier/rigidbody3d.h"
#include "engine/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime.h"
#include "vocabulary/event_manager.h"

namespace Zorvik::Brikolt {
namespace {

constexpr float kGhostDepth = 0.5f;
constexpr float kGhostMinMove = 0.05f;     // metres: a piece the undo moves less gets no ghost
constexpr double kUndoWatchSeconds = 0.1;  // the rewind shows who moves within this

// Built on the first call and shared afterwards, so the loop over the pieces does not construct it
// again.
const Engine::MaterialProperty& OutlineProperty() {
    static const Engine::MaterialProperty property(InteractableProp::OutlineMinWidth);
    return property;
}

}  // namespace

// On a carrier that flies: the piece was flung.
bool PieceLooks::IsFlying(const Engine::GameObject& piece) {
    const Engine::GameObject* parent = piece.Parent().Get();
    const std::uint64_t serial = parent ? parent->Id().serial : 0;
    // A new entry has parent 0 and no carrier, which already fits a piece without a parent. Only
    // the carrier is cached; IsKinematic is asked on every call, since it can change while the
    // parent stays the same.
    Carried& carried = m_carried[piece.Id().serial];
    if (serial != carried.parent) {
        carried.parent = serial;
        carried.carrier = parent ? parent->GetComponent<Engine::Rigidbody3D>() : nullptr;
    }
    const Engine::Rigidbody3D* carrier = carried.carrier.Get();
    return carrier && !carrier->IsKinematic();
}

void PieceLooks::OnEnable() { EventManager::OnRegisterMove.Subscribe<&PieceLooks::RegisterMove>(this); }

void PieceLooks::OnDisable() { EventManager::OnRegisterMove.Unsubscribe<&PieceLooks::RegisterMove>(this); }

void PieceLooks::RegisterMove(bool isToRegister) {
    if (isToRegister) return;
    // An undo starts rewinding every piece now; the ones that move get a ghost left here.
    Engine::Runtime& runtime = *Engine::Runtime::Current();
    // A new undo replaces the snapshot, so pieces still watched from the previous one are measured
    // from their present pose.
    m_beforeUndo.clear();
    m_undoTime = runtime.Time().Time();
    for (InteractableProp* prop : runtime.FindComponents<InteractableProp>()) {
        const Engine::GameObject& piece = prop->Object();
        m_beforeUndo.push_back({piece.Handle(), piece.Position(), piece.Rotation()});
    }
}

void PieceLooks::LeaveGhosts(double now) {
    Engine::Runtime& runtime = *Engine::Runtime::Current();
    // An entry goes once its piece or mesh is gone, its ghost is made, or the watch time runs out,
    // so one undo gives a piece at most one ghost.
    std::erase_if(m_beforeUndo, [&](const Before& before) {
        const Engine::GameObject* piece = before.piece.Get();
        const auto* prop = piece ? piece->GetComponent<InteractableProp>() : nullptr;
        const Engine::MeshRenderer* mesh = prop ? prop->propMesh.Get() : nullptr;
        if (!mesh) return true;
        if (Engine::Length(piece->Position() - before.position) < kGhostMinMove)
            return now - m_undoTime > kUndoWatchSeconds;
        Engine::ObjectRef ghost = runtime.CreateObject(piece->Name() + "-Ghost");
        // Behind the pieces: opacity fades towards the paper, so in front it would hide them.
        ghost->SetPosition(before.position + Engine::Vec3{0, 0, kGhostDepth});
        ghost->SetRotation(before.rotation);
        // The ghost is given no parent here, so the piece's world scale becomes its local scale.
        ghost->SetLocalScale(piece->LossyScale());
        auto& renderer = ghost->AddComponent<Engine::MeshRenderer>();
        renderer.material = mesh->material;
        renderer.shapeSource = before.piece;
        renderer.opacity = ghostOpacity;
        m_ghosts.push_back({ghost, &renderer, now});
        return true;
    });
}

void PieceLooks::OnLateUpdate() {
    Engine::Runtime& runtime = *Engine::Runtime::Current();
    const double now = runtime.Time().Time();
    runtime.ForEachComponent<InteractableProp>([&](InteractableProp& piece) {
        InteractableProp* prop = &piece;
        Engine::MeshRenderer* mesh = prop->propMesh.Get();
        if (!mesh) return;
        mesh->shadow = true;
        mesh->shade = prop->IsSleeping() ? 0.0f : awakeShade;
        // The piece's own outline override is its highlight (a press, the tutorial's pointer);
        // without one, its material's outline tells awake from sleeping.
        if (mesh->GetFloat(OutlineProperty(), -1.0f) > 0.0f) {
            mesh->outlineColor = pressColor;
        } else {
            // An override of zero or less counts as no highlight too; clearing it lets the
            // material's own width apply.
            mesh->ClearFloat(OutlineProperty());
            mesh->outlineColor.reset();
        }
        const std::uint64_t serial = prop->Object().Id().serial;
        if (IsFlying(prop->Object())) {
            // try_emplace keeps the first time stored, so the fade runs on from there: 0.35 s into
            // a 0.7 s fade the opacity is 0.5.
            const double since = now - m_flungAt.try_emplace(serial, now).first->second;
            mesh->opacity = std::clamp(1.0f - static_cast<float>(since) / flingFadeSeconds, 0.0f, 1.0f);
        } else {
            // Forgetting the time lets a later fling of the same piece start its fade from full
            // opacity.
            m_flungAt.erase(serial);
            mesh->opacity = 1.0f;
        }
    });
    LeaveGhosts(now);
    std::erase_if(m_ghosts, [&](Ghost& ghost) {
        Engine::MeshRenderer* renderer = ghost.renderer.Get();
        // With the defaults, t is 0.5 after 0.175 s and the opacity 0.225.
        const float t = static_cast<float>(now - ghost.startTime) / ghostSeconds;
        if (!renderer || t >= 1.0f) {
            runtime.Destroy(ghost.object);
            return true;
        }
        renderer->opacity = ghostOpacity * (1.0f - t);
        return false;
    });
}

}  // namespace Zorvik::Brikolt
