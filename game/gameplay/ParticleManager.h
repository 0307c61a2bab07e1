// The judging screen's particle effects, played by kind. `particles` holds the scene's
// systems by position: 0 soul-match blast, 1 fire-flies, 2 explosion, 3 heaven, 4 and 5 hell
// blast at the top bar, 6 and 7 heaven blast at the top bar, 8 hell, 9 claim button. A missing
// position is skipped. Main thread only.
#pragma once

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec2.h"

enum class ParticleType {
  SoulMatchBlast = 0,
  FireFly = 1,
  Hell = 2,
  Heaven = 3,
  Explosion = 4,
  Butterfly = 5,
  UpPartHellBlast = 6,
  UpPartHeavenBlast = 7,
  ClaimButton = 8,
};

class ParticleManager : public engine::Component {
 public:
  std::vector<engine::Handle<engine::ParticleSystem>> particles;

  void PlayParticle(engine::Vec2 pos, ParticleType type);
  void StopParticle(ParticleType type);
  // Stops the heaven and hell effects and the explosion's loop.
  void SetFalseLoops();
  // The looping of every child system of the hell effect.
  void HellAnimationLoopSetBool(bool loop);

 private:
  engine::ParticleSystem* At(size_t position) const;
};
