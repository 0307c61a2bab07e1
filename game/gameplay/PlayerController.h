// The animated character of the judging screen: the soul of a main level (and, later, the
// versus, quick-judge, soul-bond and suspect characters). It loads a character's skeleton and
// its animation list, plays animations by list position and reacts to their end, follows the
// finger with limits and lean feedback, turns a release beyond the border into a verdict (the
// analytics, the stack of judged souls, effects, sounds) and throws the judged soul off screen.
// Lives on the character's object next to its SkeletonAnimation. Main thread only; its routines
// stop with the component.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Vec2.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"

enum class AnimationStates {
  PopUp,
  Hell,
  Heaven,
  IdleAir,
  Idle,
  Up,
  QueryIdle,
  QueryNervous,
  QueryDie,
  QueryElectric,
  QueryFreeze,
  QueryFreezeDie,
  QueryPress,
  QueryPressDie,
  Dynamite,
  PerdeIdle,
  PerdeOpen,
  Angel,
  Reward1,
  Reward2Idle,
  Reward2Splash,
};

class PlayerController : public engine::Component {
 public:
  // Positions in a soul's animation list.
  static constexpr int kLeanHell = 0, kLeanHeaven = 1, kIdleAir = 2, kRise = 3, kIdle = 4,
                       kPopUp = 5;
  static constexpr float kThrowSeconds = 0.4f;
  static constexpr float kReturnSeconds = 0.5f;
  static constexpr float kLowestY = -1270.0f, kHighestY = -100.0f, kHighestSoulBondY = 100.0f;

  // Created with 6 empty slots; SetCharacter replaces it.
  std::vector<engine::AnimationReference> animationsReferenceAssets{6};
  AnimationStates currentStates = AnimationStates::Idle;
  bool left = false;     // leans to the heaven side
  bool right = false;    // leans to the hell side
  bool idleAir = false;  // hangs in the middle band
  engine::Handle<engine::SkeletonAnimation> skeletonAnimation;
  static inline int characterControl = 0;  // versus souls that have finished their throw
  int dieCounter = 0;
  int electricCounter = 0;
  engine::Vec2 characterStartPos;
  bool heavenOrHell = false;  // quick judge: belongs in heaven
  engine::Handle<engine::ui::Image> electricWhiteBG;
  int soulMatch = 0;

  // Loads the skeleton data and the animation list, then starts the level's character.
  void SetCharacter(const std::string& skeletonPath, const std::string& animationPath);
  // Hides the book picture, clears the tap, waits for the tap, plays the pop-up.
  void LevelStartAnimation();
  // Plays animation list position `index` on track 0 (replacing what plays).
  void SetAnimation(int index, bool loop, float timeScale, AnimationStates state);
  // Queues list position `index` after the current animation; the time scale is not applied.
  void AddAnimation(int index, bool loop, float timeScale, AnimationStates state, float delay);
  // Follows the finger: `pos` is its delta in pixels from where the drag began, at which the
  // character stood at `startCharacterPos`.
  void MoveCharacter(engine::Vec2 pos, engine::Vec2 startCharacterPos);
  // The verdict on release beyond the border: hell for a local x below 0, else heaven.
  void SelectSide();
  void MoveBackToStartPos();
  // Throws the character off screen towards `sign` (-1 hell, +1 heaven) in 0.4 s.
  void MoveToHellOrHeaven(float sign, const std::string& characterName);
  void ResetCharacter() { left = right = false; }

  engine::Vec2 LocalPosition() const;

 protected:
  void Awake() override;

 private:
  using Self = engine::Handle<PlayerController>;
  void AnimationState_Complete();
  void AnimationState_Start();
  void Attach(engine::TrackEntry& entry);
  // Writes the judged soul into the "Hell"/"Heaven" stack while it has room.
  void AddToStack(const std::string& side, const std::string& name);
  // Puts the judged soul into a free collection slot (the collections fill it once built).
  void FillCollectionSlot(const std::string& side, const std::string& name);
  static engine::Routine ThrowOff(Self self, float sign);
  static engine::Routine ReturnHome(Self self);
  engine::RoutineHandle moveRoutine_;
};
