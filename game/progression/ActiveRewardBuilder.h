// Builds the flying reward in code: a root across the middle of the sky that the flight's
// path is counted from, and below it the "ActiveRewarded" object (inactive until the game
// loop starts a flight) with its ActiveReward, the collider the pointer's ray hits, the
// creature's labelled placeholder figure and the gold label it carries. Every field the
// component reads is set: the top bar that pays, the game loop's event sender and the curve.
// Main thread; needs a running engine.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vec2.h"

class ActiveReward;
class GameManager;
class UpPart;

class ActiveRewardBuilder {
 public:
  static constexpr const char* kRootName = "ActiveRewardPath";
  // The path's middle above the screen's centre: its crests stay under the top bar.
  static constexpr float kPathY = 300.0f;
  static constexpr engine::Vec2 kFigureSize{220.0f, 170.0f};
  static constexpr int kSortingOrder = 20;  // over the judging screens

  // Builds the tree under a new root of the active scene. The reward pays through `upPart` and
  // sends its event through `gameManager`'s SendEvent; either may be null (nothing is paid or
  // sent). Returns the component; its object is inactive.
  static ActiveReward* Build(UpPart* upPart, GameManager* gameManager);
};
