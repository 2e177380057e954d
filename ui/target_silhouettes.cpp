#include "ui/target_silhouettes.h"

#include <optional>

#include "vocabulary/event_manager.h"
#include "core/interactable_prop.h"
#include "core/level_manager.h"
#include "core/target_shape.h"
#include "engine/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/runtime.h"
#include "ui/pulse_wave.h"

namespace Zorvik::Brikolt {
namespace {
// Behind every piece and static part of a level (the camera looks along +z).
constexpr float kSilhouetteDepth = 5.0f;
constexpr std::array<std::uint8_t, 3> kGlow{255, 214, 90};
constexpr float kNoOutline = 0.0f;
}  // namespace

void TargetSilhouettes::OnEnable() { EventManager::OnLevelComplete.Subscribe<&TargetSilhouettes::LevelComplete>(this); }

void TargetSilhouettes::OnDisable() {
    EventManager::OnLevelComplete.Unsubscribe<&TargetSilhouettes::LevelComplete>(this);
}

void TargetSilhouettes::OnUpdate() {
    if (!m_shape) {
        // The level is copied in by the spawner's first run; its goal sits on the level's root.
        LevelManager* level = LevelManager::Instance.Get();
        TargetShape* shape = level ? level->Object().GetComponent<TargetShape>() : nullptr;
        if (!shape) return;
        m_shape = shape;
        Build(*shape);
    }
    const float tolerance = m_shape ? m_shape->positionTolerance : 0.0f;
    // The beat is a sine: worked out only once a silhouette pulses, which most frames have none.
    std::optional<float> wave;
    for (Silhouette& s : m_silhouettes) {
        Engine::GameObject* piece = s.piece.Get();
        Engine::GameObject* target = s.target.Get();
        Engine::MeshRenderer* renderer = s.renderer.Get();
        if (!renderer) continue;
        // The same reach as the goal check: the 3D distance to the target.
        s.glowing =
            m_complete || (piece && target && Engine::Length(piece->Position() - target->Position()) <= tolerance);
        renderer->opacity = s.glowing ? glowOpacity : faintOpacity;
        renderer->SetFloat(Engine::SceneRenderer::OutlineWidth(), s.glowing ? glowWidth : kNoOutline);
        renderer->outlineColor = kGlow;
        if (s.pulsing) {
            if (!wave) wave = PulseWave(pulsePeriod);
            renderer->overOverlays = m_liftPulses;
            renderer->opacity = faintOpacity + (glowOpacity - faintOpacity) * *wave;
            renderer->SetFloat(Engine::SceneRenderer::OutlineWidth(), glowWidth * *wave);
        }
    }
}

void TargetSilhouettes::Pulse(const Engine::GameObject& piece) {
    for (Silhouette& s : m_silhouettes) {
        if (s.piece.Get() == &piece) s.pulsing = true;
    }
}

void TargetSilhouettes::LiftPulses(bool lifted) {
    m_liftPulses = lifted;
    for (Silhouette& s : m_silhouettes) {
        if (Engine::MeshRenderer* renderer = s.renderer.Get(); renderer && s.pulsing) renderer->overOverlays = lifted;
    }
}

bool TargetSilhouettes::IsGlowing(std::size_t index) const {
    return index < m_silhouettes.size() && m_silhouettes[index].glowing;
}

void TargetSilhouettes::Build(const TargetShape& shape) {
    Engine::Runtime& runtime = *Engine::Runtime::Current();
    for (std::size_t i = 0; i < shape.props.size() && i < shape.targetPositions.size(); ++i) {
        Engine::GameObject* piece = shape.props[i].Get();
        if (!piece) continue;
        const Engine::MeshRenderer* look = piece->GetComponent<Engine::MeshRenderer>();
        const InteractableProp* prop = piece->GetComponent<InteractableProp>();
        std::string material = prop && !prop->activeMaterial.empty() ? prop->activeMaterial
                               : look                                ? look->material
                                                                     : "";
        for (const Engine::ObjectRef& targetRef : shape.targetPositions[i].positionList) {
            Engine::GameObject* target = targetRef.Get();
            if (!target) continue;
            Engine::ObjectRef silhouette = runtime.CreateObject(piece->Name() + "-Target");
            Engine::Vec3 at = target->Position();
            at.z = kSilhouetteDepth;
            silhouette->SetPosition(at);
            silhouette->SetRotation(target->Rotation());
            silhouette->SetLocalScale(piece->LossyScale());
            auto& renderer = silhouette->AddComponent<Engine::MeshRenderer>();
            renderer.material = material;
            renderer.shapeSource = piece->Handle();
            renderer.opacity = faintOpacity;
            m_silhouettes.push_back({piece->Handle(), targetRef, &renderer, false});
        }
    }
}

}  // namespace Zorvik::Brikolt
