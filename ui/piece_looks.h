#pragma once
// How a piece reads at a glance, set on its renderer every frame: every piece casts a soft
// shadow; an awake piece is shaded (lit from above) and outlined by its material, a sleeping
// one is flat; a piece being pressed (or pointed at by the tutorial) glows gold. A flung
// piece fades as it spins away, and an undo leaves a fading ghost where the piece was.

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace Engine {
class MeshRenderer;
class Rigidbody3D;
}

namespace Zorvik::Brikolt {

class PieceLooks : public Engine::Component {
public:
    /// Shading of an awake piece, 0..1.
    float awakeShade = 0.22f;
    /// The colour of the press highlight.
    std::array<std::uint8_t, 3> pressColor{255, 196, 64};
    /// Seconds a flung piece takes to fade out.
    float flingFadeSeconds = 0.7f;
    /// Seconds an undo's ghost takes to fade out, and how strong it starts.
    float ghostSeconds = 0.35f;
    float ghostOpacity = 0.45f;

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

private:
    struct Ghost {
        Engine::ObjectRef object;
        Engine::Ref<Engine::MeshRenderer> renderer;
        double startTime;
    };
    struct Before {
        Engine::ObjectRef piece;
        Engine::Vec3 position;
        Engine::Quat rotation;
    };
    void RegisterMove(bool isToRegister);
    void LeaveGhosts(double now);

    // The carrier a piece rides, found again only when the piece changes parent.
    struct Carried {
        std::uint64_t parent = 0;  // the parent's serial it was looked up on
        Engine::Ref<Engine::Rigidbody3D> carrier;
    };
    [[nodiscard]] bool IsFlying(const Engine::GameObject& piece);

    std::map<std::uint64_t, Carried> m_carried;  // by the piece's serial
    std::map<std::uint64_t, double> m_flungAt;  // by the piece's serial: when it left on its carrier
    std::vector<Ghost> m_ghosts;
    std::vector<Before> m_beforeUndo;  // poses as an undo began, until the rewind shows who moves
    double m_undoTime = 0.0;
};

}  // namespace Zorvik::Brikolt
