#pragma once
// A piece coming down on something is heard and seen: a knock and a puff of dust, both
// scaled by how fast it hit. Watches the awake pieces' velocities (a sudden stop is a landing),
// so it changes nothing in the simulation.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ref.h"

namespace Engine {
class AudioClip;
class AudioSource;
class Painter;
}  // namespace Engine

namespace Zorvik::Brikolt {

class LandingFeel : public Engine::Component {
public:
    /// Plays the knock; its clip is set up in the scene.
    Engine::Ref<Engine::AudioSource> source;
    std::shared_ptr<const Engine::AudioClip> clip;
    /// A change of velocity below this, metres per second, is not a landing.
    float minImpact = 1.5f;
    /// The impact heard at full volume and seen as the largest puff, metres per second.
    float fullImpact = 7.0f;
    /// Seconds a puff lasts.
    float puffSeconds = 0.45f;
    /// Seconds after a landing before the same piece can land again (a bounce is one landing).
    float quietSeconds = 0.2f;

    void OnFixedStep() override;

    struct Puff {
        Engine::Vec3 at;   ///< world point under the piece
        double startTime;  ///< game clock
        float strength;    ///< 0..1
    };
    [[nodiscard]] const std::vector<Puff>& Puffs() const { return m_puffs; }

private:
    struct Watch {
        Engine::Vec2 velocity;
        double quietUntil = 0.0;
    };
    void Land(const Engine::Vec3& at, float impact, double now);

    std::map<std::uint64_t, Watch> m_watch;  // by the piece's serial
    std::vector<Puff> m_puffs;
};

/// Draws the live puffs of every LandingFeel through the main camera.
void DrawLandingPuffs(Engine::Painter& painter);

}  // namespace Zorvik::Brikolt
