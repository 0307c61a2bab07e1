// The answer slider under each question of a main level: pushing it to one side weighs the
// deed as sin, to the other as favour, the farther the heavier. It shows the weight while the
// player slides, commits it on release (the first pointer going up) to the soul's sin or favour
// total, and moves to the next question or ends the level. Bind ValueChangedOnScroll to the
// slider's value-changed event. Main thread only.
#pragma once

#include <array>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class AnswerScroll : public engine::Component {
 public:
  bool valueChanged = false;  // the slider moved since the question was shown
  std::array<engine::Handle<engine::ui::Image>, 2> sliderIcons;  // 0 sin, 1 favour
  float point = 0.5f;                                            // 0 full sin, 1 full favour
  bool offSetSlider = false;  // the last release was too near the middle to count
  engine::Handle<engine::ui::Text> sliderPointText;
  engine::Handle<engine::ParticleSystem> sparkHandleEffect;
  std::array<engine::Handle<engine::ParticleSystem>, 2> blastEffects;  // 0 sin, 1 favour
  std::array<engine::Color, 2> colors{engine::Color::Hex(0xE0533D), engine::Color::Hex(0x58C4F0)};
  bool sfxBool = false;  // a slide sound is playing
  int prevPoint = 0;     // the weight last shown
  int scrollNumber = 0;  // 0-based index of the question being answered in this level

  // The weight of a slider value for a soul of `maxAnswerPoint`: |trunc((v - 0.5) x 2 x max)|.
  static int Weight(float value, int maxAnswerPoint);

  void ValueChangedOnScroll(float value);
  // Commits the slider's value; run on the frame the pointer goes up, while valueChanged.
  void Release();
  void ResetIconsScale();

 protected:
  void Update() override;

 private:
  int CurrentMaxAnswerPoint() const;  // 0 when the current entry is not a main level
};
