#pragma once
// Bursts of small shapes for reward effects: each flies from the emitter's pivot with a random
// speed and direction, falls under gravity and fades out over its lifetime. Random draws come
// from the emitter's own seeded generator, so a run replays exactly.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/math.h"
#include "engine/ui/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace Engine {

/// A closed range a value is drawn from uniformly.
struct FloatRange {
    float min = 0.0f;
    float max = 0.0f;
};

class UiParticleEmitter : public Graphic {
public:
    struct Particle {
        Vec2 position;          ///< relative to the emitter's pivot, reference pixels (y down)
        Vec2 velocity;          ///< reference pixels per second
        float age = 0.0f;       ///< seconds
        float lifetime = 1.0f;  ///< seconds
        float size = 10.0f;     ///< side, reference pixels
        Color color;            ///< its palette colour (white without a palette), before the emitter's tint
    };

    UiParticleEmitter() { raycastTarget = false; }

    /// Particles Play() emits at once.
    int burstCount = 24;
    /// Particles per second while playing, after the burst.
    float rate = 0.0f;
    /// Seconds Play() keeps emitting at `rate`; 0: until Stop().
    float duration = 0.0f;
    /// Start speed, reference pixels per second.
    FloatRange speed{200.0f, 500.0f};
    /// Start direction, degrees clockwise from straight up.
    FloatRange direction{-60.0f, 60.0f};
    /// Seconds each particle lives.
    FloatRange lifetime{0.6f, 1.2f};
    /// Side of each particle, reference pixels.
    FloatRange size{8.0f, 16.0f};
    /// Downward acceleration, reference pixels per second squared.
    float gravity = 1200.0f;
    /// Opacity falls linearly to 0 over each particle's life.
    bool fade = true;
    /// Rect or Ellipse (RoundedRect draws as Rect).
    ImageShape shape = ImageShape::Rect;
    /// Each particle takes one of these at random, tinted by `color`; empty: `color` alone.
    std::vector<Color> palette;
    /// Emission stops while this many are alive.
    int maxParticles = 256;

    void OnUpdate() override;

    /// Restarts the random sequence.
    void SetSeed(std::uint32_t seed) { m_rng.seed(seed); }
    /// Emits `count` particles now (fewer at the cap).
    void Emit(int count);
    /// Emits a burst and starts emitting at `rate` for `duration`.
    void Play();
    /// Stops emitting; live particles finish their lives.
    void Stop() { m_playing = false; }
    /// Removes every particle.
    void Clear() { m_particles.clear(); }
    [[nodiscard]] bool IsPlaying() const { return m_playing; }
    [[nodiscard]] const std::vector<Particle>& Particles() const { return m_particles; }
    /// A particle's opacity now, 0..1 (before the emitter's colour alpha).
    [[nodiscard]] float Opacity(const Particle& particle) const;

    void Paint(detail::UiPainter& painter, const UiFrame& frame) const override;

private:
    [[nodiscard]] float Draw(FloatRange range);

    std::mt19937 m_rng{0x5EEDu};
    std::vector<Particle> m_particles;
    bool m_playing = false;
    double m_playedFor = 0.0;  // seconds since Play
    long long m_streamed = 0;  // particles emitted at `rate` since Play
};

}  // namespace Engine
