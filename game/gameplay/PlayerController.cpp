/*
 * Drives one character from its loading to its verdict. SetCharacter fills the animation list that
 * later calls index by position, and each animation started reports its end to
 * AnimationState_Complete, which chooses the follow-up from currentStates. MoveCharacter places
 * the character during a drag and changes its lean when it crosses a border. SelectSide turns the
 * final position into a verdict, records it and starts the throw. The throw and the return home
 * share moveRoutine_, so at most one of them moves the character.
 */
#include "game/gameplay/PlayerController.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Time.h"
#include "engine/window/Screen.h"
#include "game/gameplay/Collection.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/GameSound.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/ParticleManager.h"
#include "services/presentation/haptics/Vibrator.h"

using CorvellaGames::VibrationModule::UIVibrationType;
using CorvellaGames::VibrationModule::Vibrator;
using engine::Preferences;
using engine::Vec2;

namespace {
// Three steps give 1.02, so the third surely fills the task; steps of 0.33 would end at 0.99.
constexpr float kDailyTaskStep = 0.34f;  // one of three verdicts of a daily task
}

void PlayerController::Awake() {
  // A handle that is already set is kept; the lookup is only the fallback.
  if (!skeletonAnimation) skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
}

Vec2 PlayerController::LocalPosition() const {
  return GetTransform().LocalPosition();
}

void PlayerController::SetCharacter(const std::string& skeletonPath,
                                    const std::string& animationPath) {
  if (engine::SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
    // Rebuilding waits for a successful load, so a failed one does not trigger it.
    if (skeleton->LoadSkeletonData(skeletonPath)) skeleton->Rebuild();
  }
  // The list must be replaced before the switch, because the pop-up is looked up in it by
  // position.
  animationsReferenceAssets = engine::AnimationReference::LoadFolder(animationPath);
  switch (LevelManager::currentLevelType) {
    case LevelType::Main:
      GameSound::PlayWithoutClick("CharacterSFX", "Boing");
      LevelStartAnimation();
      if (LevelManager* levels = LevelManager::Instance.Get()) levels->CreateLevel();
      break;
    case LevelType::CharacterVS:
    case LevelType::QuickJudge:
      GameSound::PlayWithoutClick("CharacterSFX", "Boing");
      SetAnimation(kPopUp, false, 1.0f, AnimationStates::PopUp);
      break;
    default:
      // Other kinds get only their skeleton and list here; no animation or sound is started for
      // them.
      break;
  }
}

void PlayerController::LevelStartAnimation() {
  GameManager* game = GameManager::Get();
  if (game) {
    JudgingScreens::Call(game->screens.hideBookImage);
    // The old tap is cleared before the tap prompt is called, so it cannot count for the new
    // level.
    game->tapBool = false;
    JudgingScreens::Call(game->screens.tapTextAnimation);
  }
  SetAnimation(kPopUp, false, 1.0f, AnimationStates::PopUp);
}

void PlayerController::SetAnimation(int index, bool loop, float timeScale, AnimationStates state) {
  engine::SkeletonAnimation* skeleton = skeletonAnimation.Get();
  // A list of 6 accepts positions 0 to 5. A refused call returns before currentStates changes, so
  // the state still describes the earlier animation.
  if (!skeleton || index < 0 || index >= static_cast<int>(animationsReferenceAssets.size())) {
    engine::Log::Error(Name() + ": no animation at position " + std::to_string(index));
    return;
  }
  currentStates = state;
  std::shared_ptr<engine::TrackEntry> entry =
      skeleton->State().SetAnimation(0, animationsReferenceAssets[index].animationName, loop);
  if (!entry) return;
  entry->SetTimeScale(timeScale);
  Attach(*entry);
}

void PlayerController::AddAnimation(int index, bool loop, float /*timeScale*/,
                                    AnimationStates state, float delay) {
  engine::SkeletonAnimation* skeleton = skeletonAnimation.Get();
  if (!skeleton || index < 0 || index >= static_cast<int>(animationsReferenceAssets.size())) {
    engine::Log::Error(Name() + ": no animation at position " + std::to_string(index));
    return;
  }
  currentStates = state;
  std::shared_ptr<engine::TrackEntry> entry = skeleton->State().AddAnimation(
      0, animationsReferenceAssets[index].animationName, loop, delay);
  if (entry) Attach(*entry);
}

void PlayerController::Attach(engine::TrackEntry& entry) {
  // The callbacks hold a handle rather than `this`, so an event that arrives after the component
  // is gone does nothing.
  Self self(this);
  entry.OnComplete([self](engine::TrackEntry&) {
    if (PlayerController* p = self.Get()) p->AnimationState_Complete();
  });
  entry.OnStart([self](engine::TrackEntry&) {
    if (PlayerController* p = self.Get()) p->AnimationState_Start();
  });
}

void PlayerController::AnimationState_Complete() {
  GameManager* game = GameManager::Get();
  switch (currentStates) {
    case AnimationStates::PopUp:
      // The pop-up plays once and hands over to the looping idle, which falls to the default case
      // when it completes.
      SetAnimation(kIdle, true, 1.0f, AnimationStates::Idle);
      break;
    case AnimationStates::Up:
      SetAnimation(kIdleAir, true, 1.0f, AnimationStates::IdleAir);
      break;
    case AnimationStates::Dynamite:
      if (game) JudgingScreens::Call(game->screens.succesGame);
      break;
    default:
      // The suspects' punishments and the curtain belong to the mini levels.
      break;
  }
}

void PlayerController::AnimationState_Start() {}

void PlayerController::MoveCharacter(Vec2 pos, Vec2 startCharacterPos) {
  const int width = engine::Screen::Width();
  const bool soulBondLevel = LevelManager::currentLevelType == LevelType::SoulBond;
  // Half the width bounds x on both sides. With a width of 1080, a start at 0 and a delta of 700,
  // x is held at 540.
  const float halfWidth = static_cast<float>(width / 2);
  const float x = std::clamp(startCharacterPos.x + pos.x, -halfWidth, halfWidth);
  const float y = std::clamp(startCharacterPos.y + pos.y, kLowestY,
                             soulBondLevel ? kHighestSoulBondY : kHighestY);
  GetTransform().SetLocalPosition({x, y});

  // The border is a ninth of the width, 120 for a width of 1080. Beyond it the character leans;
  // between the borders it hangs. At exactly 120 or -120 no branch runs, so the last lean or hang
  // stays.
  const float border = static_cast<float>(width / 9);
  GameManager* game = GameManager::Get();
  ParticleManager* particles = game ? game->particleManager.Get() : nullptr;
  // The flags make each branch run once per crossing; without them every drag update would restart
  // the animation, effect and sound.
  if (x > border && !left) {
    idleAir = false;
    left = true;
    right = false;
    // Soul-bond characters keep track of the side but get no lean, effect or sound.
    if (soulBondLevel) return;
    SetAnimation(kLeanHeaven, true, 1.0f, AnimationStates::Heaven);
    if (particles) particles->PlayParticle(LocalPosition(), ParticleType::Heaven);
    GameSound::PlayWithoutClick("SoundFX", "Heaven");
  } else if (x < -border && !right) {
    idleAir = false;
    left = false;
    right = true;
    if (soulBondLevel) return;
    SetAnimation(kLeanHell, true, 1.0f, AnimationStates::Hell);
    if (particles) particles->PlayParticle(LocalPosition(), ParticleType::Hell);
    GameSound::PlayWithoutClick("SoundFX", "Hell");
  } else if (x > -border && x < border && !idleAir) {
    left = right = false;
    idleAir = true;
    // Back in the middle band, the heaven and hell effects must end along with the lean.
    if (particles) particles->SetFalseLoops();
    SetAnimation(kIdleAir, true, 1.0f, AnimationStates::IdleAir);
  }
}

void PlayerController::SelectSide() {
  GameManager* game = GameManager::Get();
  LevelManager* levels = LevelManager::Instance.Get();
  // Checked before anything is changed, so a verdict is either handled with both managers present
  // or not at all.
  if (!game || !levels) return;
  // Ends the drag, so that the finger no longer has a start point while the throw moves the
  // character.
  game->swipeBool = false;
  game->startPoint = GameManager::kNoDrag;
  GameSound::PlayWithoutClick("CharacterSFX", "ThrowCharacter");
  const std::string name = levels->CurrentEntry();
  // Asked before the verdict is recorded, so the answer concerns earlier plays and not this one.
  const bool judged = game->screens.hasBeenJudged && game->screens.hasBeenJudged(name);
  const bool mainLevel = LevelManager::currentLevelType == LevelType::Main;
  // An x of exactly 0 counts as heaven.
  const bool hell = LocalPosition().x < 0;
  const std::string side = hell ? "Hell" : "Heaven";
  // Quick-judge verdicts (undone when wrong) belong to the quick-judge level.

  game->SendEvent(side);
  if (mainLevel) {
    if (game->events.choseHellHeaven) game->events.choseHellHeaven(game->levelNumber, !hell);
    game->SendEvent("LevelComplete");
    const std::string fill = hell ? "3SendHellFillAmount" : "3SendHeavenFillAmount";
    // Added for each main-level verdict, a repeated one included; `judged` limits only the stack
    // below.
    Preferences::SetFloat(fill, Preferences::GetFloat(fill, 0.0f) + kDailyTaskStep);
    game->mainLevelEnd = true;
  }
  if (hell) {
    if (ParticleManager* particles = game->particleManager.Get())
      particles->PlayParticle(LocalPosition(), ParticleType::Explosion);
    Vibrator::Vibrate(UIVibrationType::Selection);
    GameSound::PlayWithoutClick("CharacterSFX", "FemaleHell");
  } else {
    Vibrator::Vibrate(UIVibrationType::Selection);
    GameSound::PlayWithoutClick("CharacterSFX", "FemaleHeaven");
    GameSound::Play("CharacterSFX", "SendHeaven");
  }
  // A soul judged before is not stacked again, and mini levels never reach the stack.
  if (mainLevel && !judged) AddToStack(side, name);
  MoveToHellOrHeaven(hell ? -1.0f : 1.0f, name);
}

void PlayerController::AddToStack(const std::string& side, const std::string& name) {
  GameManager* game = GameManager::Get();
  const std::string stackKey = side + "Stack";
  // The count is also the next free index: with "HellStack" at 2, the name goes to "Hell2" and the
  // count becomes 3.
  int count = Preferences::GetInt(stackKey, 0);
  // Stays 0 when neither the screen nor the default collection gives a size, and then nothing is
  // stored.
  int slots = 0;
  if (game && game->screens.collectionSlotCount) {
    slots = game->screens.collectionSlotCount();
  } else if (std::optional<Collection> collection = Collection::LoadDefault()) {
    slots = static_cast<int>(collection->slots.size());  // the shipped collection order
  }
  if (count >= slots) return;
  // The name is written before the count, so the count does not cover an entry that is not yet
  // set.
  Preferences::SetString(side + std::to_string(count), name);
  ++count;
  Preferences::SetInt(stackKey, count);
  if (side == "Hell") engine::Log::Plain("Tutorial  == False");
  FillCollectionSlot(side, name);
}

void PlayerController::FillCollectionSlot(const std::string& /*side*/,
                                          const std::string& /*name*/) {
  // The heaven and hell collections put the soul into their first free slot (and keep slot 0
  // for their tutorial); until they are built there are no free slots to fill.
}

void PlayerController::MoveToHellOrHeaven(float sign, const std::string& /*characterName*/) {
  // Any running move must end first, or two routines would set the position in the same frames.
  moveRoutine_.Stop();
  moveRoutine_ = StartRoutine(ThrowOff(this, sign));
}

void PlayerController::MoveBackToStartPos() {
  moveRoutine_.Stop();
  moveRoutine_ = StartRoutine(ReturnHome(this));
}

engine::Routine PlayerController::ThrowOff(Self self, float sign) {
  const Vec2 start = self->LocalPosition();
  // The target lies two screen widths away: from x 300 with a width of 1080, heaven ends at 2460
  // and hell at -1860.
  const Vec2 end{start.x + sign * static_cast<float>(engine::Screen::Width()) * 2.0f, start.y};
  float elapsed = 0.0f;
  while (elapsed <= kThrowSeconds) {
    const float t = std::clamp(elapsed / kThrowSeconds, 0.0f, 1.0f);
    self->GetTransform().SetLocalPosition(start + (end - start) * t);
    co_await engine::NextFrame{};
    // The component may have gone while the routine waited, so the handle is tested before each
    // further use.
    if (!self) co_return;
    elapsed += engine::Time::DeltaTime();
  }
  GameManager* game = GameManager::Get();
  if (!game) co_return;
  // The side effects last until the throw is over and are stopped here.
  if (ParticleManager* particles = game->particleManager.Get()) particles->SetFalseLoops();
  // Passes true for heaven. The comparison is exact, so a hell throw must pass precisely -1, as
  // SelectSide does.
  if (LevelManager::currentLevelType == LevelType::Main)
    JudgingScreens::Call(game->screens.movePointToUpPart, sign != -1.0f);
}

engine::Routine PlayerController::ReturnHome(Self self) {
  const Vec2 start = self->LocalPosition();
  float elapsed = 0.0f;
  while (elapsed <= kReturnSeconds) {
    const float t = std::clamp(elapsed / kReturnSeconds, 0.0f, 1.0f);
    // The target is read anew each frame, so a change of characterStartPos during the return is
    // followed.
    self->GetTransform().SetLocalPosition(start + (self->characterStartPos - start) * t);
    co_await engine::NextFrame{};
    if (!self) co_return;
    elapsed += engine::Time::DeltaTime();
  }
  // The loop ends once the time exceeds 0.5 s, often without a step at t = 1: after 0.49 s (t =
  // 0.98) a 16 ms frame leaves it. This line sets the exact start position.
  self->GetTransform().SetLocalPosition(self->characterStartPos);
}
