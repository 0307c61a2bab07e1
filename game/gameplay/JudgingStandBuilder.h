// Builds the judging stand of the main scene in code: LevelManager (it loads the level data as
// it wakes), GameManager, the effects (ParticleManager with its ten systems) and the main-level
// soul (a labelled placeholder figure with its PlayerController) under a root at the top centre
// of the screen, so that the soul's local position follows the drag limits; and the answer
// slider's AnswerScroll on the given slider. Main thread; needs a running engine.
#pragma once

#include "engine/core/GameObject.h"

namespace engine::ui {
class Slider;
}

class AnswerScroll;
class GameManager;
class LevelManager;
class ParticleManager;
class PlayerController;

struct JudgingStand {
  engine::GameObject* root = nullptr;
  LevelManager* levelManager = nullptr;
  GameManager* gameManager = nullptr;
  ParticleManager* particleManager = nullptr;
  PlayerController* mainLevelPlayer = nullptr;
  AnswerScroll* answerScroll = nullptr;  // null without a slider
};

class JudgingStandBuilder {
 public:
  static constexpr const char* kRootName = "JudgingStand";
  static constexpr float kSoulHomeY = -760.0f;  // the soul's place below the top of the screen

  // Builds the tree under a new root of the active scene; `answerBar`, when given, gets the
  // AnswerScroll bound to its value changes.
  static JudgingStand Build(engine::ui::Slider* answerBar = nullptr);
};
