/*
 * Simulates the particles and spawns new ones, leaving the drawing to the painter. OnUpdate ages,
 * moves and removes live particles, then emits what the rate owes while playing. Play's burst and
 * this stream both spawn through Emit, which takes its random numbers from one generator, so the
 * sequence of calls decides what a seed replays.
 */
#include "engine/ui/ui_particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime.h"
#include "engine/ui/detail/ui_painter.h"

namespace Engine {
namespace {

constexpr float kDegrees = 3.14159265358979323846f / 180.0f;

}  // namespace

void UiParticleEmitter::OnUpdate() {
    const Runtime* runtime = Runtime::Current();
    const double delta = runtime ? runtime->Time().DeltaTime() : 0.0;
    const auto dt = static_cast<float>(delta);
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!m_playing) return;
    m_playedFor += delta;
    double streaming = m_playedFor;
    if (duration > 0.0f && m_playedFor >= duration) {
        // The last step may overshoot, so time is capped: at 60 a second for 0.5 s, an update
        // landing at 0.52 s still totals 30, not 31.
        streaming = duration;
        m_playing = false;
    }
    // Counted from the start of the stream, so rounding never drifts: 60 a second gives 30 in 0.5 s.
    const auto due = static_cast<long long>(std::floor(static_cast<double>(rate) * streaming + 1e-6));
    Emit(static_cast<int>(due - m_streamed));
    // Advanced even when Emit was cut short by the cap, so particles skipped then are not made up
    // later.
    m_streamed = due;
}

void UiParticleEmitter::Emit(int count) {
    const int room = maxParticles - static_cast<int>(m_particles.size());
    // Room is negative if maxParticles was lowered below the live count; the loop then does not
    // run.
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) {
        Particle p;
        // The order of the draws is part of the replay: swapping two changes every particle a seed
        // gives.
        const float angle = Draw(direction) * kDegrees;
        const float v = Draw(speed);
        // With y down, 0 degrees gives (0, -v), straight up, and 90 gives (v, 0), to the right.
        p.velocity = {std::sin(angle) * v, -std::cos(angle) * v};
        p.lifetime = std::max(Draw(lifetime), 0.0f);
        p.size = Draw(size);
        if (palette.empty()) {
            p.color = Color::White();
        } else {
            const auto pick = static_cast<std::size_t>(m_rng() % palette.size());
            p.color = palette[pick];
        }
        m_particles.push_back(p);
    }
}

void UiParticleEmitter::Play() {
    m_playing = true;
    m_playedFor = 0.0;
    m_streamed = 0;
    Emit(burstCount);
}

float UiParticleEmitter::Opacity(const Particle& particle) const {
    if (!fade || particle.lifetime <= 0.0f) return 1.0f;
    return std::clamp(1.0f - particle.age / particle.lifetime, 0.0f, 1.0f);
}

void UiParticleEmitter::Paint(detail::UiPainter& painter, const UiFrame& frame) const {
    if (!m_particles.empty()) painter.PaintParticles(*this, frame);
}

float UiParticleEmitter::Draw(FloatRange range) {
    // Our own mapping of the generator's bits: the standard distributions differ between libraries.
    const float unit = static_cast<float>(m_rng() >> 8) * (1.0f / 16777216.0f);
    return range.min + (range.max - range.min) * unit;
}

}  // namespace Engine
