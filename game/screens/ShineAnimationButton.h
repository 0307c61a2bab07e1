// A shine that sweeps across a button: ShineAnimation(distance) moves the shine image along x
// by distance × the curve over 2 s, again and again, until AnimationStop. Main thread only.
#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

class ShineAnimationButton : public engine::Component {
 public:
  bool animationStop = false;
  engine::Handle<engine::GameObject> shineImage;
  engine::AnimationCurve moveRightLeftCurve;

  void ShineAnimation(float distance);
  void AnimationStop() { animationStop = true; }

 private:
  engine::Routine ImageMoveAnimation(float distance);
};
