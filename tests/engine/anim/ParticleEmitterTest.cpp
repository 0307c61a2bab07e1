/*
 * Drives a particle emitter by hand in fixed time steps and checks its counts, play state and
 * particle data. Settings are filled in before the emitter is built from them, and Play must
 * follow because a new emitter is idle. The default step of 1/16 s is exact in binary, so adding
 * it up brings no rounding error and particle counts can be compared exactly.
 */
#include <gtest/gtest.h>

#include "engine/anim/ParticleEmitter.h"

namespace {

using engine::ParticleEmitter;
using engine::ParticleSettings;

void Step(ParticleEmitter& e, float seconds, float frame = 0.0625f) {
  for (int i = 0, n = int(seconds / frame + 0.5f); i < n; ++i) e.Simulate(frame);
}

TEST(ParticleEmitter, EmitsAtItsRateAndBurstAndParticlesDieAfterTheirLifetime) {
  ParticleSettings s;
  s.rateOverTime = 16.f;
  s.burstCount = 5;
  s.startLifetime = 1.f;
  ParticleEmitter e(s);
  EXPECT_FALSE(e.IsPlaying());
  e.Play();
  Step(e, 0.5f);
  EXPECT_EQ(e.ParticleCount(), 5 + 8);
  Step(e, 1.f);
  // At 1.5 s the burst and the particles of the first half second have outlived their 1 s, which
  // leaves 16 per second times 1 s.
  EXPECT_EQ(e.ParticleCount(), 16) << "a steady state of one lifetime of particles";
}

TEST(ParticleEmitter, StopLetsParticlesLiveOutUnlessCleared) {
  ParticleEmitter e;
  e.Play();
  Step(e, 0.5f);
  e.Stop();
  EXPECT_FALSE(e.IsEmitting());
  EXPECT_TRUE(e.IsPlaying()) << "particles still in flight";
  int before = e.ParticleCount();
  Step(e, 0.25f);
  EXPECT_LE(e.ParticleCount(), before);
  Step(e, 1.f);
  EXPECT_EQ(e.ParticleCount(), 0);
  EXPECT_FALSE(e.IsPlaying());

  e.Play();
  Step(e, 0.5f);
  e.Stop(/*clear=*/true);
  EXPECT_EQ(e.ParticleCount(), 0);
  EXPECT_FALSE(e.IsPlaying());
}

TEST(ParticleEmitter, ANonLoopingEffectEndsAfterItsDuration) {
  ParticleSettings s;
  s.loop = false;
  s.duration = 0.5f;
  s.startLifetime = 0.25f;
  ParticleEmitter e(s);
  e.Play();
  Step(e, 0.5f);
  EXPECT_FALSE(e.IsEmitting());
  // The last particle is born by 0.5 s and lives 0.25 s, so this half second outlasts it.
  Step(e, 0.5f);
  EXPECT_FALSE(e.IsPlaying());
}

TEST(ParticleEmitter, SimulationSpeedScalesTimeAndRunsAreDeterministic) {
  ParticleSettings s;
  s.simulationSpeed = 2.f;
  s.gravity = 100.f;
  ParticleEmitter fast(s), twin(s);
  fast.Play();
  twin.Play();
  Step(fast, 0.25f);
  Step(twin, 0.25f);
  // 0.25 s of steps at speed 2 makes 0.5 s of emitter time.
  EXPECT_NEAR(fast.Time(), 0.5f, 1e-5);
  ASSERT_EQ(fast.ParticleCount(), twin.ParticleCount());
  // Positions are compared exactly: equal settings and equal steps must give the same particles,
  // with no variation from run to run.
  EXPECT_EQ(fast.Particles()[3].position, twin.Particles()[3].position);
}

TEST(ParticleEmitter, ParticlesTakeTheStartColourAndFadeWithAge) {
  ParticleSettings s;
  s.startColor = engine::Color(1, 0, 0, 0.8f);
  s.burstCount = 1;
  s.rateOverTime = 0.f;
  s.startLifetime = 1.f;
  ParticleEmitter e(s);
  e.Play();
  Step(e, 0.5f);
  ASSERT_EQ(e.ParticleCount(), 1);
  auto c = e.ColorOf(e.Particles()[0]);
  EXPECT_EQ(c.r, 1.f);
  // Alpha falls in a straight line with age over lifetime: 0.8 * (1 - 7/16) = 0.45.
  EXPECT_NEAR(c.a, 0.8f * (1.f - 0.4375f), 1e-4);  // born in the first step, aged by seven
  e.Pause();
  // Two seconds is twice the lifetime, so the particle survives only if its age stands still
  // during the pause.
  Step(e, 2.f);
  EXPECT_EQ(e.ParticleCount(), 1) << "a paused effect holds";
}

}  // namespace
