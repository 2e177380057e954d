/*
 * Exercises a particle emitter over simulated frames: ageing and fading, motion, seeded
 * randomness, and the stream that Play starts. A frame is 1/60 s, so frame counts stand in for
 * seconds. Settings given as pairs are ranges, and tests that need exact values set both ends
 * equal.
 */
#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "engine/ui/ui_particle_emitter.h"
#include "ui_fixture.h"

using namespace Engine;
using UiTest::AddRect;
using UiTest::MakeCanvas;

namespace {

UiParticleEmitter& AddEmitter(Runtime& runtime) {
    // The emitter belongs to an object of the runtime, so the reference is good only while that
    // runtime lives.
    return AddRect(runtime, MakeCanvas(runtime), "burst").Object().AddComponent<UiParticleEmitter>();
}

}  // namespace

TEST(UiParticles, EmittedParticlesFadeAndDieAfterTheirLifetime) {
    Runtime runtime;
    UiParticleEmitter& emitter = AddEmitter(runtime);
    emitter.lifetime = {0.5f, 1.0f};
    emitter.Emit(40);
    ASSERT_EQ(emitter.Particles().size(), 40u);
    for (const auto& p : emitter.Particles()) {
        EXPECT_GE(p.lifetime, 0.5f);
        EXPECT_LE(p.lifetime, 1.0f);
        EXPECT_EQ(emitter.Opacity(p), 1.0f);
    }
    // Ages are now about 0.5, so only longer lifetimes remain; a particle with a lifetime of 0.8
    // would show an opacity of 1 - 0.5 / 0.8 = 0.375.
    runtime.RunFrames(30);
    EXPECT_FALSE(emitter.Particles().empty());
    for (const auto& p : emitter.Particles()) {
        EXPECT_LT(p.age, p.lifetime);
        EXPECT_NEAR(emitter.Opacity(p), 1.0f - p.age / p.lifetime, 1e-5f);
    }
    // 61 frames in total carry the ages just past the upper limit of 1 s.
    runtime.RunFrames(31);
    EXPECT_TRUE(emitter.Particles().empty()) << "everything is gone after the longest lifetime";
}

TEST(UiParticles, ParticlesFlyOutAndFallUnderGravity) {
    Runtime runtime;
    UiParticleEmitter& emitter = AddEmitter(runtime);
    emitter.direction = {0, 0};
    emitter.speed = {300, 300};
    emitter.gravity = 600;
    emitter.lifetime = {5, 5};
    emitter.Emit(1);
    EXPECT_NEAR(emitter.Particles()[0].velocity.x, 0.0f, 1e-4f);
    EXPECT_EQ(emitter.Particles()[0].velocity.y, -300.0f) << "direction 0 is straight up";
    runtime.RunFrames(30);
    EXPECT_NEAR(emitter.Particles()[0].velocity.y, 0.0f, 1e-3f) << "at the top after half a second";
    // The ideal peak is 300 * 300 / (2 * 600) = 75 above the pivot. Moving in steps of 1/60 s can
    // shift that by about 2.5, and the return after a second by about 5, hence the loose bounds.
    EXPECT_LT(emitter.Particles()[0].position.y, -70.0f);
    runtime.RunFrames(30);
    EXPECT_NEAR(emitter.Particles()[0].position.y, 0.0f, 12.0f) << "back at the pivot after a second";
}

TEST(UiParticles, TheSameSeedReplaysTheSameBurst) {
    auto run = [](std::uint32_t seed) {
        Runtime runtime;
        UiParticleEmitter& emitter = AddEmitter(runtime);
        emitter.palette = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
        emitter.SetSeed(seed);
        emitter.Play();
        runtime.RunFrames(10);
        std::vector<float> trace;
        for (const auto& p : emitter.Particles())
            trace.insert(trace.end(), {p.position.x, p.position.y, p.size, static_cast<float>(p.color.g)});
        return trace;
    };
    // Each run has a runtime of its own, so only the seed differs; comparing the vectors compares
    // the particle counts too.
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST(UiParticles, PlayBurstsThenEmitsAtItsRateForItsDuration) {
    Runtime runtime;
    UiParticleEmitter& emitter = AddEmitter(runtime);
    emitter.burstCount = 5;
    emitter.rate = 60;
    emitter.duration = 0.5f;
    // Long enough that no particle dies during the test, which makes the size the total emitted so
    // far.
    emitter.lifetime = {10, 10};
    emitter.Play();
    EXPECT_EQ(emitter.Particles().size(), 5u);
    runtime.RunFrames(60);
    EXPECT_EQ(emitter.Particles().size(), 35u) << "the burst and half a second at 60 a second";
    EXPECT_FALSE(emitter.IsPlaying());

    emitter.duration = 0;
    emitter.Play();
    runtime.RunFrames(10);
    emitter.Stop();
    runtime.RunFrames(10);
    // The second Play keeps the 35 particles alive and adds its burst and ten frames at one each:
    // 35 + 5 + 10 = 50.
    EXPECT_EQ(emitter.Particles().size(), 50u) << "Stop ends the stream; a duration of 0 runs until then";

    emitter.maxParticles = 52;
    emitter.Emit(10);
    EXPECT_EQ(emitter.Particles().size(), 52u);
    emitter.Clear();
    EXPECT_TRUE(emitter.Particles().empty());
}
