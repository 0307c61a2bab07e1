// The particle-system component: a ParticleEmitter on a GameObject, simulated in Update by the
// frame's scaled time and drawn as soft dots in its start colour. Play, Stop and Clear reach
// the systems on child objects too unless told otherwise (withChildren), as effects are often
// built from several systems under one parent. With playOnAwake it plays when enabled.
// Main thread only; lives with its object.
#pragma once

#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Component.h"
#include "engine/render/Renderable.h"

namespace engine {

class ParticleSystem : public Component, public render::Renderable {
 public:
  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSettings settings) : emitter_(settings) {}
  // A copy has the settings, not the particles (for Instantiate).
  ParticleSystem(const ParticleSystem& other);

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  void Pause(bool withChildren = true);
  bool IsPlaying() const { return emitter_.IsPlaying(); }
  bool IsEmitting() const { return emitter_.IsEmitting(); }
  int ParticleCount() const { return emitter_.ParticleCount(); }

  // The main settings: startColor, simulationSpeed, loop, duration, rates...
  ParticleSettings& Main() { return emitter_.Settings(); }
  const ParticleSettings& Main() const { return emitter_.Settings(); }
  const ParticleEmitter& Emitter() const { return emitter_; }
  // The systems on child objects (not this one), depth-first.
  std::vector<ParticleSystem*> Children(bool includeInactive = false) const;

  bool playOnAwake = false;

  void Draw(render::RenderContext& context) override;

 protected:
  void OnEnable() override;
  void Update() override;
  std::unique_ptr<Component> Clone() const override;

 private:
  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& f);
  ParticleEmitter emitter_;
};

}  // namespace engine
