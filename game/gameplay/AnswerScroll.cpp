/*
 * Turns the answer slider's position into points for one of two sides, split at the middle value
 * 0.5. While the slider moves, ValueChangedOnScroll stores the position and updates the sound,
 * icon, colour and number. Update waits for the button to come up and calls Release, which scores
 * the stored position and moves to the next question or ends the level.
 */
#include "game/gameplay/AnswerScroll.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/input/Input.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameSound.h"
#include "game/gameplay/LevelManager.h"
#include "services/presentation/haptics/Vibrator.h"

using CorvellaGames::VibrationModule::UIVibrationType;
using CorvellaGames::VibrationModule::Vibrator;

namespace {
constexpr int kSlideSounds = 4;  // Slide1 to Slide4 for the first four questions
}

// Distance from the middle in whole points, cut towards zero: with a maximum of 10, both 0.75 and
// 0.25 give 5, and 0.875 gives 7 (from 7.5).
int AnswerScroll::Weight(float value, int maxAnswerPoint) {
  return std::abs(static_cast<int>(std::trunc((value - 0.5f) * 2.0f * maxAnswerPoint)));
}

// Gives 0 outside a Main level or without one, which makes the weight 0 and hides the number.
int AnswerScroll::CurrentMaxAnswerPoint() const {
  LevelManager* levels = LevelManager::Instance.Get();
  if (!levels || LevelManager::currentLevelType != LevelType::Main) return 0;
  const Level* level = levels->CurrentLevel();
  return level ? level->maxAnswerPoint : 0;
}

void AnswerScroll::ValueChangedOnScroll(float value) {
  GameManager* game = GameManager::Get();
  if (!sfxBool && scrollNumber >= 0 && scrollNumber < kSlideSounds) {
    // Set before the sound starts and cleared by its callback, so continued dragging does not
    // restart the sound on each change.
    sfxBool = true;
    engine::Handle<AnswerScroll> self(this);
    GameSound::PlayWithoutClick("SoundFX", "Slide" + std::to_string(scrollNumber + 1), [self] {
      if (AnswerScroll* s = self.Get()) s->sfxBool = false;
    });
  }
  point = value;
  valueChanged = true;
  if (game) JudgingScreens::Call(game->screens.sliderHandleAnimationStop);

  const int maxPoint = CurrentMaxAnswerPoint();
  const int w = maxPoint > 0 ? Weight(value, maxPoint) : 0;
  // Exactly 0.5 counts as side 0, matching the else branch in Release.
  const int sideIndex = value > 0.5f ? 1 : 0;
  // Runs from 0 in the middle to 0.5 at either end, where the icon reaches 1.75 times its width
  // and twice its height.
  const float push = value > 0.5f ? value - 0.5f : 0.5f - value;
  if (engine::ui::Image* icon = sliderIcons[sideIndex].Get())
    icon->GetTransform().SetLocalScale({1.0f + push * 1.5f, 1.0f + push * 2.0f});
  const engine::Color color = colors[sideIndex];
  if (engine::ParticleSystem* sparks = sparkHandleEffect.Get()) sparks->Main().startColor = color;
  engine::ui::Text* text = sliderPointText.Get();
  if (text) text->color = color;

  if (w != 0) {
    if (text) {
      text->GetGameObject()->SetActive(true);
      if (maxPoint > 0) {
        // Grows from half size towards full size: 5 of 10 points gives 0.75.
        const float scale = 0.5f + 0.5f * static_cast<float>(w) / static_cast<float>(maxPoint);
        text->GetTransform().SetLocalScale({scale, scale});
      }
      text->text = std::to_string(w);
    }
  } else if (text) {
    text->GetGameObject()->SetActive(false);
  }
  // Vibrates only when the whole number changes, not on every small movement.
  if (w != prevPoint) {
    prevPoint = w;
    Vibrator::Vibrate(UIVibrationType::Light);
  }
}

void AnswerScroll::Update() {
  // valueChanged keeps a tap that never moved the slider from counting as an answer.
  if (engine::Input::GetMouseButtonUp(0) && valueChanged) Release();
}

void AnswerScroll::Release() {
  GameManager* game = GameManager::Get();
  LevelManager* levels = LevelManager::Instance.Get();
  GameSound::PlayWithoutClick("SoundFX", "ChooseAnswer");
  Vibrator::Vibrate(UIVibrationType::Selection);
  valueChanged = false;
  offSetSlider = false;
  const float p = point;
  const Level* level = levels ? levels->CurrentLevel() : nullptr;
  const int M = level ? level->maxAnswerPoint : 0;
  if (p > 0.5f) {
    const float points = (p - 0.5f) * 2.0f * M;
    // Less than one point is no choice: with a maximum of 10, 0.54 gives about 0.8 and the
    // question stays, while 0.56 gives about 1.2 and counts. A maximum of 0 never counts.
    if (points < 1.0f) {
      offSetSlider = true;
    } else {
      if (engine::ParticleSystem* blast = blastEffects[1].Get()) blast->Play();
      // Adds the uncut value, so 0.875 of a maximum of 10 adds 7.5 though the label shows 7.
      if (game) game->favorPoint += points;
    }
  } else {
    const float points = (0.5f - p) * 2.0f * M;
    if (points < 1.0f) {
      offSetSlider = true;
    } else {
      if (engine::ParticleSystem* blast = blastEffects[0].Get()) blast->Play();
      if (game) game->sinPoint += points;
    }
  }
  if (offSetSlider || !game || !levels || !level) return;  // the question stays
  if (LevelManager::currentLevelType == LevelType::Main && game->events.answerScroll)
    game->events.answerScroll(game->levelNumber, game->questionNumber,
                              std::abs(static_cast<int>(std::trunc((0.5f - p) * 2.0f * M))));
  // The card-meter mode's meters join here once that mode is built.
  ResetIconsScale();
  // questionNumber counts from 0, so with four questions the last is number 3.
  if (static_cast<int>(level->questions.size()) == game->questionNumber + 1) {
    scrollNumber = 0;
    levels->LevelEnd(false);
  } else {
    ++scrollNumber;
    levels->NextQuestion();
  }
}

void AnswerScroll::ResetIconsScale() {
  // Clearing the last weight lets the first whole point on the next question vibrate again.
  prevPoint = 0;
  for (auto& icon : sliderIcons)
    if (engine::ui::Image* i = icon.Get()) i->GetTransform().SetLocalScale({1.0f, 1.0f});
}
