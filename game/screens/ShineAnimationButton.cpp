/*
 * Moves the shine once per frame in a routine that ends after the stop flag is set.
 */
#include "game/screens/ShineAnimationButton.h"

#include "engine/time/Time.h"

void ShineAnimationButton::ShineAnimation(float distance) {
  StartRoutine(ImageMoveAnimation(distance));
}

engine::Routine ShineAnimationButton::ImageMoveAnimation(float distance) {
  animationStop = false;
  float t = 0.f;
  while (!animationStop) {
    // With distance 300 and a straight curve from -1 to 1, t = 0.5 reads the curve at 0.25 and
    // gives x = -150.
    if (auto* shine = shineImage.Get())
      shine->GetTransform().SetLocalPosition(
          {distance * moveRightLeftCurve.Evaluate(t / 2.f), 0.f});
    co_await engine::NextFrame{};
    t += engine::Time::DeltaTime();
    if (t >= 2.f) t = 0.f;
  }
}
