/*
 * Runs one emitter per component and paints its particles. Each frame Update advances the emitter
 * by the frame's delta time, and Draw then reads the resulting particle list without changing it.
 * The four playback controls share a helper that applies one action to this emitter and, when
 * asked, to those on child objects.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

// Only the settings reach the new emitter, so a copy of a playing effect starts stopped and empty
// until Play or OnEnable starts it.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      render::Renderable(other),
      playOnAwake(other.playOnAwake),
      emitter_(other.emitter_.Settings()) {}

std::unique_ptr<Component> ParticleSystem::Clone() const {
  return std::make_unique<ParticleSystem>(*this);
}

std::vector<ParticleSystem*> ParticleSystem::Children(bool includeInactive) const {
  std::vector<ParticleSystem*> out;
  GameObject* object = GetGameObject();
  if (!object) return out;
  // The search also returns systems on this very object, so they are filtered out; otherwise the
  // helper would run its action on this emitter twice.
  for (auto* system : object->GetComponentsInChildren<ParticleSystem>(includeInactive))
    if (system->GetGameObject() != object) out.push_back(system);
  return out;
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
  f(emitter_);
  if (!withChildren) return;
  // Inactive children are included: stopping or clearing must reach them too, and a child
  // that is shown later plays from where its parent started it.
  for (auto* child : Children(/*includeInactive=*/true)) f(child->emitter_);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleEmitter& e) { e.Play(); });
}
void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForSelfAndChildren(withChildren, [clear](ParticleEmitter& e) { e.Stop(clear); });
}
void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleEmitter& e) { e.Clear(); });
}
void ParticleSystem::Pause(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleEmitter& e) { e.Pause(); });
}

// Starts this emitter alone; a child system relies on its own playOnAwake or on a parent's Play.
void ParticleSystem::OnEnable() {
  if (playOnAwake) emitter_.Play();
}

void ParticleSystem::Update() {
  emitter_.Simulate(Time::DeltaTime());
}

void ParticleSystem::Draw(render::RenderContext& context) {
  for (const Particle& p : emitter_.Particles()) {
    const Color c = emitter_.ColorOf(p);
    if (c.a <= 0.01f) continue;
    const render::Vec2 at{p.position.x, p.position.y};
    const float r = p.size * 0.5f;
    // For a size of 24, r is 12: the halo has radius 12 and the core 7.2.
    context.FillEllipse(at, {r, r},
                        c.WithAlpha(c.a * 0.35f));  // a soft halo, then the core
    context.FillEllipse(at, {r * 0.6f, r * 0.6f}, c);
  }
}

}  // namespace engine
