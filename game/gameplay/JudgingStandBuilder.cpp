/*
 * Assembles the judging stand as a tree under one root, creating the level manager and effects
 * first, then the soul, and last the GameManager that is linked to all three. The answer slider is
 * optional and lies outside this tree: its AnswerScroll is added to the slider's own object. The
 * returned struct hands out plain pointers to the parts, with answerScroll left null when no
 * slider is given.
 */
#include "game/gameplay/JudgingStandBuilder.h"

#include <array>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Slider.h"
#include "engine/window/Screen.h"
#include "game/gameplay/AnswerScroll.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/ParticleManager.h"
#include "game/gameplay/PlayerController.h"

using engine::Color;
using engine::GameObject;

namespace {

// One row of the effect table; loop selects between a steady stream and a single burst.
struct Effect {
  const char* name;
  Color color;
  bool loop;
};

// The ten systems by ParticleManager position.
const std::array<Effect, 10> kEffects{{
    {"SoulMatchBlast", Color::Hex(0xFFE27A), false},
    {"FireFlies", Color::Hex(0xD8FF8A), true},
    {"Explosion", Color::Hex(0xFF7A2E), false},
    {"Heaven", Color::Hex(0xBFE8FF), true},
    {"UpPartHellBlast1", Color::Hex(0xE0533D), false},
    {"UpPartHellBlast2", Color::Hex(0xA8321F), false},
    {"UpPartHeavenBlast1", Color::Hex(0x58C4F0), false},
    {"UpPartHeavenBlast2", Color::Hex(0xF4E7C5), false},
    {"Hell", Color::Hex(0xC2361B), true},
    {"ClaimButton", Color::Hex(0xE8B04A), false},
}};

}  // namespace

JudgingStand JudgingStandBuilder::Build(engine::ui::Slider* answerBar) {
  JudgingStand stand;
  // On a screen 1920 high the root sits at y = 960, which puts the soul, 760 below it, at 200.
  stand.root = GameObject::Create(kRootName);
  // Local positions of the soul are counted from the top centre of the screen.
  stand.root->GetTransform().SetLocalPosition(
      {0.0f, static_cast<float>(engine::Screen::Height()) / 2.0f});

  stand.levelManager = GameObject::Create("LevelManager", stand.root)->AddComponent<LevelManager>();

  GameObject* effects = GameObject::Create("Particles", stand.root);
  stand.particleManager = effects->AddComponent<ParticleManager>();
  // Adds the systems in table order, since their place in the particles list is what identifies
  // them. Looping effects emit 20 particles a second and no burst; the others emit 40 at once and
  // nothing after.
  for (const Effect& effect : kEffects) {
    engine::ParticleSettings settings;
    settings.startColor = effect.color;
    settings.loop = effect.loop;
    settings.burstCount = effect.loop ? 0 : 40;
    settings.rateOverTime = effect.loop ? 20.0f : 0.0f;
    GameObject* system = GameObject::Create(effect.name, effects);
    system->GetTransform().SetLocalPosition({0.0f, kSoulHomeY});
    stand.particleManager->particles.push_back(
        system->AddComponent<engine::ParticleSystem>(settings));
  }

  GameObject* soul = GameObject::Create("MainCharacter", stand.root);
  soul->GetTransform().SetLocalPosition({0.0f, kSoulHomeY});
  auto* figure = soul->AddComponent<engine::SkeletonAnimation>();
  figure->size = {260.0f, 420.0f};
  stand.mainLevelPlayer = soul->AddComponent<PlayerController>();
  stand.mainLevelPlayer->skeletonAnimation = figure;

  // The links are set only after the component is added, so GameManager's Awake must not read
  // them; its callbacks look them up when an event is sent.
  stand.gameManager = GameObject::Create("GameManager", stand.root)->AddComponent<GameManager>();
  stand.gameManager->levelManager = stand.levelManager;
  stand.gameManager->particleManager = stand.particleManager;
  stand.gameManager->mainLevelPlayer = stand.mainLevelPlayer;

  if (answerBar) {
    stand.answerScroll = answerBar->GetGameObject()->AddComponent<AnswerScroll>();
    // The subscription holds a handle, so a slider change after the AnswerScroll is destroyed is
    // ignored.
    engine::Handle<AnswerScroll> scroll(stand.answerScroll);
    answerBar->onValueChanged.Subscribe([scroll](float value) {
      if (AnswerScroll* s = scroll.Get()) s->ValueChangedOnScroll(value);
    });
  }
  return stand;
}
