// The simulation of one particle effect: particles born at a rate and in bursts from a circle,
// flying with a speed, gravity and a lifetime, fading out as they age. Deterministic: the same
// seed and steps give the same particles, so tests can count and place them.
// A plain object stepped by its owner (the ParticleSystem component); main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Geometry.h"

namespace engine {

struct ParticleSettings {
  float duration = 2.f;       // seconds of emission per cycle
  bool loop = true;           // cycles without end
  float startLifetime = 1.f;  // seconds a particle lives
  float startSpeed = 300.f;   // units per second, in a random direction within the cone
  float startSize = 24.f;     // diameter in units
  Color startColor = Color::White();
  float gravity = 0.f;          // units per second squared, pulling down (y up)
  float rateOverTime = 20.f;    // particles per second
  int burstCount = 0;           // particles at the start of each cycle
  float shapeRadius = 10.f;     // particles are born in this circle
  float coneDegrees = 360.f;    // spread of directions around +y
  float simulationSpeed = 1.f;  // multiplies every step
  int maxParticles = 300;
  bool fadeOut = true;  // alpha falls to 0 over the lifetime
  uint32_t seed = 1;
};

struct Particle {
  render::Vec2 position;
  render::Vec2 velocity;
  float age = 0.f;
  float lifetime = 1.f;
  float size = 1.f;
  Color color;
};

class ParticleEmitter {
 public:
  explicit ParticleEmitter(ParticleSettings settings = {});

  ParticleSettings& Settings() { return settings_; }
  const ParticleSettings& Settings() const { return settings_; }

  void Play();  // starts emitting (from the start of a cycle when it was stopped)
  // Stops emitting; the particles in flight live out their lifetime unless cleared.
  void Stop(bool clear = false);
  void Clear();  // removes every particle, keeps emitting if it was
  void Pause();

  bool IsPlaying() const { return emitting_ || (playing_ && !particles_.empty()); }
  bool IsEmitting() const { return emitting_; }
  bool IsPaused() const { return paused_; }
  float Time() const { return time_; }  // seconds into the current cycle

  // Advances by deltaSeconds x simulationSpeed.
  void Simulate(float deltaSeconds);

  const std::vector<Particle>& Particles() const { return particles_; }
  int ParticleCount() const { return int(particles_.size()); }
  // A particle's colour now: the start colour, faded by age when fadeOut.
  Color ColorOf(const Particle& particle) const;

 private:
  void Emit(int count);
  float Random01();

  ParticleSettings settings_;
  std::vector<Particle> particles_;
  float time_ = 0.f;
  float emitCarry_ = 0.f;
  uint32_t rng_;
  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;
  bool burstDone_ = false;
};

}  // namespace engine
