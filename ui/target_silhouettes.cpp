/*
 * Draws a ghost of each piece at its targets and restyles the ghosts every frame. OnUpdate waits
 * until the level's TargetShape can be found, then calls Build for it; Build fills m_silhouettes
 * and ends in Arrange, which settles depths and outline widths. From then on each frame picks a
 * style per ghost: resting, glowing when its piece is within tolerance or the level is complete,
 * or pulsing, which overrides both. Pulse marks only ghosts already built, so calling it before
 * Build has no effect, whereas the flag LiftPulses sets is kept for later pulses.
 */
#include "ui/target_silhouettes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "vocabulary/event_manager.h"
#include "core/interactable_prop.h"
#include "core/level_manager.h"
#include "core/target_shape.h"
#include "engine/game_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/scene_renderer.h"
#include "engine/log.h"
#include "engine/materials_file.h"
#include "engine/physics/camera.h"
#include "engine/physics/collider2d.h"
#include "engine/runtime.h"
#include "ui/ghost_look.h"
#include "ui/pulse_wave.h"

namespace Zorvik::Brikolt {
namespace {
// Behind every piece and static part of a level (the camera looks along +z).
constexpr float kSilhouetteDepth = 5.0f;
constexpr std::array<std::uint8_t, 3> kGlow{255, 214, 90};
// Ghosts stack between here and one unit further back, the first drawn furthest.
constexpr float kStackDepth = 1.0f;

// The fill colour of every material, read once: the ghosts' outlines are worked out from them.
Rgb MaterialColor(const std::string& name) {
    // A failed load is logged once and leaves the list empty; every name then gets the grey at the
    // end, as an unknown name does.
    static const std::vector<Engine::Material> materials = [] {
        std::string error;
        auto loaded = Engine::LoadMaterials(error);
        if (!loaded) Engine::Log::Write(error);
        return loaded.value_or(std::vector<Engine::Material>{});
    }();
    for (const Engine::Material& m : materials) {
        if (m.name == name) return m.color;
    }
    return {128, 128, 128};
}

Rgb Background() {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return {236, 230, 218};
    const Engine::Vec3 c = camera->backgroundColor;
    // Rounded and limited before narrowing to a byte: 0.5 gives 127.5, rounded to 128, and 1.2
    // gives 306, held at 255 where a bare cast would wrap to 50.
    auto channel = [](float v) { return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255), 0L, 255L)); };
    return {channel(c.x), channel(c.y), channel(c.z)};
}

// The area a piece covers, world units squared, from its colliders (for stacking only).
float ShapeArea(const Engine::GameObject& piece) {
    float area = 0;
    for (const auto& component : piece.Components()) {
        if (const auto* box = dynamic_cast<const Engine::BoxCollider2D*>(component.get())) {
            area += box->Size().x * box->Size().y;
        } else if (const auto* circle = dynamic_cast<const Engine::CircleCollider2D*>(component.get())) {
            area += std::numbers::pi_v<float> * circle->Radius() * circle->Radius();
        } else if (const auto* polygon = dynamic_cast<const Engine::PolygonCollider2D*>(component.get())) {
            const auto& p = polygon->Points();
            float twice = 0;
            // Shoelace sum, with the modulo closing the outline from the last point to the first.
            // The unit square (0,0), (1,0), (1,1), (0,1) sums to 2, so its area is 1; fabs makes
            // the winding direction irrelevant.
            for (std::size_t i = 0; i < p.size(); ++i) {
                const Engine::Vec2 a = p[i], b = p[(i + 1) % p.size()];
                twice += a.x * b.y - b.x * a.y;
            }
            area += std::fabs(twice) / 2;
        }
    }
    // Collider sizes are taken as unscaled. A mirrored piece has a negative factor, hence fabs:
    // scales of 2 and -1.5 multiply the area by 3.
    const Engine::Vec3 scale = piece.LossyScale();
    return area * std::fabs(scale.x * scale.y);
}
}  // namespace

// The event is static and outlives this component, so OnDisable has to take the subscription back.
// A completion raised while disabled is not noticed.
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
        renderer->SetFloat(Engine::SceneRenderer::OutlineWidth(), s.glowing ? glowWidth : s.outlineWidth);
        renderer->outlineColor = s.glowing ? kGlow : s.outline;
        if (s.pulsing) {
            // Computed at most once per frame and shared, so all pulsing ghosts beat together.
            // With the default settings a wave of 0.5 gives opacity 0.575 and width 3.5.
            if (!wave) wave = PulseWave(pulsePeriod);
            renderer->overOverlays = m_liftPulses;
            renderer->opacity = faintOpacity + (glowOpacity - faintOpacity) * *wave;
            renderer->SetFloat(Engine::SceneRenderer::OutlineWidth(), glowWidth * *wave);
            renderer->outlineColor = kGlow;
        }
    }
}

void TargetSilhouettes::Pulse(const Engine::GameObject& piece) {
    for (Silhouette& s : m_silhouettes) {
        // A piece with several targets has one entry for each, so the search goes on after a
        // match. Nothing in this class clears the flag again.
        if (s.piece.Get() == &piece) s.pulsing = true;
    }
}

void TargetSilhouettes::LiftPulses(bool lifted) {
    m_liftPulses = lifted;
    for (Silhouette& s : m_silhouettes) {
        // Written straight to the renderers as well, because this frame's OnUpdate may already
        // have run.
        if (Engine::MeshRenderer* renderer = s.renderer.Get(); renderer && s.pulsing) renderer->overOverlays = lifted;
    }
}

bool TargetSilhouettes::IsGlowing(std::size_t index) const {
    return index < m_silhouettes.size() && m_silhouettes[index].glowing;
}

void TargetSilhouettes::Build(const TargetShape& shape) {
    Engine::Runtime& runtime = *Engine::Runtime::Current();
    const Rgb background = Background();
    // Pieces and target lists are paired by index, so entries beyond the shorter list get no
    // ghost.
    for (std::size_t i = 0; i < shape.props.size() && i < shape.targetPositions.size(); ++i) {
        Engine::GameObject* piece = shape.props[i].Get();
        if (!piece) continue;
        const Engine::MeshRenderer* look = piece->GetComponent<Engine::MeshRenderer>();
        const InteractableProp* prop = piece->GetComponent<InteractableProp>();
        // The prop's active material wins over what the renderer shows at this moment; with
        // neither, the name is empty.
        std::string material = prop && !prop->activeMaterial.empty() ? prop->activeMaterial
                               : look                                ? look->material
                                                                     : "";
        for (const Engine::ObjectRef& targetRef : shape.targetPositions[i].positionList) {
            Engine::GameObject* target = targetRef.Get();
            if (!target) continue;
            Engine::ObjectRef silhouette = runtime.CreateObject(piece->Name() + "-Target");
            Engine::Vec3 at = target->Position();
            // Only the ghost leaves the target's depth. The reach test in OnUpdate and the slot
            // test in Arrange measure from the target itself, so this shift doesn't affect them.
            at.z = kSilhouetteDepth;
            silhouette->SetPosition(at);
            silhouette->SetRotation(target->Rotation());
            silhouette->SetLocalScale(piece->LossyScale());
            auto& renderer = silhouette->AddComponent<Engine::MeshRenderer>();
            renderer.material = material;
            renderer.shapeSource = piece->Handle();
            renderer.opacity = faintOpacity;
            const Rgb outline = GhostOutline(MaterialColor(material), background, faintOpacity);
            // Every ghost starts with a single ring's width; Arrange widens those that share a
            // slot.
            m_silhouettes.push_back({piece->Handle(), targetRef, &renderer, false, false, outline, ringWidth});
        }
    }
    Arrange(shape.positionTolerance);
}

void TargetSilhouettes::Arrange(float sameSlot) {
    // Larger ghosts further back, so a smaller one over them is never hidden.
    std::vector<std::size_t> order(m_silhouettes.size());
    std::vector<float> area(m_silhouettes.size(), 0.0f);
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
        if (const Engine::GameObject* piece = m_silhouettes[i].piece.Get()) area[i] = ShapeArea(*piece);
    }
    // Stable, so ghosts of equal area keep their build order.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return area[a] > area[b]; });
    // Dividing by one more than the count keeps every ghost strictly between the two limits: three
    // ghosts get a step of 0.25 and depths 5.75, 5.5 and 5.25.
    const float step = kStackDepth / static_cast<float>(order.size() + 1);
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        Silhouette& s = m_silhouettes[order[rank]];
        if (Engine::GameObject* ghost = s.renderer ? &s.renderer->Object() : nullptr) {
            Engine::Vec3 at = ghost->Position();
            at.z = kSilhouetteDepth + kStackDepth - step * static_cast<float>(rank + 1);
            ghost->SetPosition(at);
        }
    }
    // A slot several pieces may take: the ghost drawn first gets the widest outline and each
    // later one a ring less, so every eligible colour shows as a ring of its own.
    for (std::size_t i = 0; i < m_silhouettes.size(); ++i) {
        const Engine::GameObject* target = m_silhouettes[i].target.Get();
        if (!target) continue;
        std::vector<std::size_t> slot;
        for (std::size_t j = 0; j < m_silhouettes.size(); ++j) {
            const Engine::GameObject* other = m_silhouettes[j].target.Get();
            // Ghosts of the same piece never form a slot together, which also keeps ghost i from
            // matching itself; it is added afterwards.
            if (other && m_silhouettes[j].piece != m_silhouettes[i].piece &&
                Engine::Length(other->Position() - target->Position()) <= sameSlot)
                slot.push_back(j);
        }
        if (slot.empty()) continue;
        slot.push_back(i);
        // Relies on the depths set in the loop above, which differ for each ghost and so give a
        // definite order from far to near.
        auto depth = [this](std::size_t k) { return m_silhouettes[k].renderer->Object().Position().z; };
        std::sort(slot.begin(), slot.end(), [&](std::size_t a, std::size_t b) { return depth(a) > depth(b); });
        std::size_t place = std::find(slot.begin(), slot.end(), i) - slot.begin();
        // With a ring width of 4 and three ghosts in the slot, the furthest gets 12, the next 8
        // and the nearest 4.
        m_silhouettes[i].outlineWidth = ringWidth * static_cast<float>(slot.size() - place);
    }
}

}  // namespace Zorvik::Brikolt
