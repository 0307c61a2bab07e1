/*
 * Starts and stops the judging effects by mapping each ParticleType to fixed positions in
 * `particles`. At() does the lookup for every method, so a short list or an empty handle makes an
 * effect silently do nothing. The positions are not the enum values: Hell is 2 in the enum but
 * sits at position 8, so reordering the list means changing each switch and SetFalseLoops.
 */
#include "game/gameplay/ParticleManager.h"

engine::ParticleSystem* ParticleManager::At(size_t position) const {
  return position < particles.size() ? particles[position].Get() : nullptr;
}

void ParticleManager::PlayParticle(engine::Vec2 pos, ParticleType type) {
  // The two effects that are moved appear 300 units above the given point; the others ignore
  // `pos`.
  const float y = pos.y + 300.0f;
  auto play = [this](size_t position) {
    if (engine::ParticleSystem* p = At(position)) p->Play();
  };
  auto moveAndPlay = [&](size_t position) {
    if (engine::ParticleSystem* p = At(position)) {
      p->GetTransform().SetPosition({pos.x, y});
      p->Play();
    }
  };
  switch (type) {
    case ParticleType::SoulMatchBlast:
      moveAndPlay(0);
      break;
    case ParticleType::FireFly:
      moveAndPlay(1);
      break;
    case ParticleType::Hell:
      play(8);
      break;
    case ParticleType::Heaven:
      play(3);
      break;
    case ParticleType::Explosion:
      // The hell effect ends before the explosion that replaces it starts.
      if (engine::ParticleSystem* hell = At(8)) hell->Stop();
      play(2);
      break;
    case ParticleType::UpPartHellBlast:
      play(4);
      play(5);
      break;
    case ParticleType::UpPartHeavenBlast:
      play(6);
      play(7);
      break;
    case ParticleType::ClaimButton:
      play(9);
      break;
    default:
      break;
  }
}

void ParticleManager::StopParticle(ParticleType type) {
  size_t position = 0;
  switch (type) {
    case ParticleType::SoulMatchBlast:
      position = 0;
      break;
    case ParticleType::FireFly:
      position = 1;
      break;
    case ParticleType::Hell:
      position = 8;
      break;
    case ParticleType::Heaven:
      position = 3;
      break;
    default:
      // Kinds without a case here, such as Explosion or ClaimButton, are left running.
      return;
  }
  if (engine::ParticleSystem* p = At(position)) p->Stop();
}

void ParticleManager::SetFalseLoops() {
  if (engine::ParticleSystem* heaven = At(3)) heaven->Stop();
  if (engine::ParticleSystem* explosion = At(2)) {
    // With looping off, a later Play runs the explosion once.
    explosion->Main().loop = false;
    explosion->Stop();
  }
  if (engine::ParticleSystem* hell = At(8)) hell->Stop();
}

void ParticleManager::HellAnimationLoopSetBool(bool loop) {
  if (engine::ParticleSystem* hell = At(8))
    for (engine::ParticleSystem* child : hell->Children(true)) child->Main().loop = loop;
}
