#pragma once
// The level's goal made visible: a ghost of each target piece at every target it may rest on,
// drawn behind the pieces, a faint fill and an outline that stands out from the world (see
// ghost_look.h). Ghosts that overlap are stacked smaller in front, so each shows; a slot that
// several pieces may take shows a ring of each one's colour, one inside the other. A ghost glows
// while its piece is within reach of it, and all of them glow once the level is complete.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace Engine {
class GameObject;
class MeshRenderer;
}  // namespace Engine

namespace Zorvik::Brikolt {

class TargetShape;

class TargetSilhouettes : public Engine::Component {
public:
    /// How strong a resting silhouette is, 0..1 towards the piece's own colour.
    float faintOpacity = 0.4f;
    /// Width of a resting ghost's outline, and of each ring of a slot several pieces may take, view pixels.
    float ringWidth = 4.0f;
    /// How strong a glowing one is.
    float glowOpacity = 0.75f;
    /// Width of the glow ring around a glowing silhouette, view pixels.
    float glowWidth = 7.0f;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    /// Makes every silhouette of `piece` pulse over the overlays: the targets a failed piece missed.
    void Pulse(const Engine::GameObject& piece);
    /// Pulsing silhouettes go over the overlays (true) or stay under them while something
    /// covers the level (false); from now on, this frame included.
    void LiftPulses(bool lifted);
    /// Seconds per pulse.
    float pulsePeriod = 0.8f;

    /// True while silhouette `index` (in build order) glows; false when there is none.
    [[nodiscard]] bool IsGlowing(std::size_t index) const;
    [[nodiscard]] std::size_t Count() const { return m_silhouettes.size(); }

private:
    struct Silhouette {
        Engine::ObjectRef piece;
        Engine::ObjectRef target;
        Engine::Ref<Engine::MeshRenderer> renderer;
        bool glowing = false;
        bool pulsing = false;
        std::array<std::uint8_t, 3> outline{};
        float outlineWidth = 0;
    };
    void Build(const TargetShape& shape);
    // Stacks the ghosts: shared slots in rings, overlapping ones smaller in front.
    // Targets of different pieces within `sameSlot` (the goal check's reach) are one slot.
    void Arrange(float sameSlot);
    void LevelComplete() { m_complete = true; }

    std::vector<Silhouette> m_silhouettes;
    Engine::Ref<TargetShape> m_shape;
    bool m_complete = false;
    bool m_liftPulses = true;
};

}  // namespace Zorvik::Brikolt
