/*
 * Spawns, moves and ages particles, drawing from a seeded generator so that equal settings and
 * calls give equal results. Simulate moves the existing particles first and spawns afterwards, so
 * new ones begin the next step at age zero. emitting_ covers the making of particles, while
 * playing_ stays set until a later Simulate finds none left.
 */
#include "engine/anim/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Zero would be a fixed point of the xorshift and yield zeros forever, so a seed of 0 becomes 1.
ParticleEmitter::ParticleEmitter(ParticleSettings settings)
    : settings_(settings), rng_(settings.seed ? settings.seed : 1u) {}

float ParticleEmitter::Random01() {
  // xorshift32: small, fast and the same on every machine.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The upper 24 bits fit a float exactly, which keeps the result below 1.
  return float(rng_ >> 8) / float(1u << 24);
}

void ParticleEmitter::Play() {
  if (paused_) {
    paused_ = false;
    return;
  }
  if (emitting_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0.f;
  emitCarry_ = 0.f;
  burstDone_ = false;
}

void ParticleEmitter::Stop(bool clear) {
  emitting_ = false;
  paused_ = false;
  if (clear) Clear();
}

void ParticleEmitter::Clear() {
  particles_.clear();
}

void ParticleEmitter::Pause() {
  if (IsPlaying()) paused_ = true;
}

void ParticleEmitter::Emit(int count) {
  constexpr float kPi = 3.14159265358979f;
  for (int i = 0; i < count && int(particles_.size()) < settings_.maxParticles; ++i) {
    Particle p;
    const float bornAngle = Random01() * 2.f * kPi;
    // The square root spreads births evenly over the disc's area; without it they would crowd the
    // centre.
    const float bornRadius = settings_.shapeRadius * std::sqrt(Random01());
    p.position = {std::cos(bornAngle) * bornRadius, std::sin(bornAngle) * bornRadius};
    const float spread = std::clamp(settings_.coneDegrees, 0.f, 360.f) * kPi / 180.f;
    // Centred on straight up: a cone of 60 degrees gives directions from 60 to 120 degrees.
    const float direction = kPi / 2.f + (Random01() - 0.5f) * spread;
    p.velocity = {std::cos(direction) * settings_.startSpeed,
                  std::sin(direction) * settings_.startSpeed};
    // The minimum keeps the division by lifetime in ColorOf away from zero.
    p.lifetime = std::max(0.01f, settings_.startLifetime);
    p.size = settings_.startSize;
    p.color = settings_.startColor;
    particles_.push_back(p);
  }
}

void ParticleEmitter::Simulate(float deltaSeconds) {
  // Written as a negation so that NaN is rejected too.
  if (paused_ || !(deltaSeconds > 0.f)) return;
  const float dt = deltaSeconds * std::max(0.f, settings_.simulationSpeed);
  if (dt <= 0.f) return;

  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= settings_.gravity * dt;
    p.position = p.position + p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!emitting_) {
    if (particles_.empty()) playing_ = false;
    return;
  }
  float remaining = dt;
  // Splits the step at cycle ends: with a looping duration of 1, time 0.9 and dt 0.3, it runs 0.1,
  // restarts with a new burst, then runs 0.2.
  while (remaining > 0.f && emitting_) {
    if (!burstDone_) {
      Emit(settings_.burstCount);
      burstDone_ = true;
    }
    const float cycleLeft = std::max(0.f, settings_.duration - time_);
    const float step = std::min(remaining, cycleLeft);
    // Fractions carry over between steps: 1.6 due particles emit 1 and leave 0.6 for the next
    // step.
    emitCarry_ += step * std::max(0.f, settings_.rateOverTime);
    const int count = int(emitCarry_);
    emitCarry_ -= float(count);
    Emit(count);
    time_ += step;
    remaining -= step;
    if (time_ >= settings_.duration) {
      if (settings_.loop && settings_.duration > 0.f) {
        time_ = 0.f;
        burstDone_ = false;
      } else {
        emitting_ = false;
      }
    }
  }
}

Color ParticleEmitter::ColorOf(const Particle& particle) const {
  if (!settings_.fadeOut) return particle.color;
  const float left = 1.f - std::clamp(particle.age / particle.lifetime, 0.f, 1.f);
  return particle.color.WithAlpha(particle.color.a * left);
}

}  // namespace engine
