/*
 * Runs the judging screen from the reset before a level to the step into the next one. Before the
 * verdict, control goes from the tap wait to the connection check, the rise of the book and the
 * questions. After it, MovePointToUpPart stores the gold and SuccesGame starts a chain of
 * routines: completion screen, claim meter and delayed next button, until ClaimCoroutine asks
 * `loop` for the next level. The routines share the view handles, the level kind held by
 * LevelManager and its mini-level progress. A reset has to come before a level, because it clears
 * the flag that lets a level be left once.
 */
#include "game/screens/UIManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/localization/Localize.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/gameplay/LevelManager.h"
#include "game/progression/ClaimMeter.h"
#include "game/screens/GeneralUtility.h"
#include "game/screens/UiSounds.h"
#include "game/screens/UpPart.h"
#include "services/presentation/audio/Sonwick.h"

namespace {

using engine::GameObject;
using engine::Handle;

// An empty handle is skipped, so callers can pass optional scene fields without checking them
// first.
void SetActive(const Handle<GameObject>& object, bool active) {
  if (auto* o = object.Get()) o->SetActive(active);
}
// Given a component, this switches the whole object that carries it, so anything else on that
// object goes on or off with it.
template <class C>
void SetActive(const Handle<C>& component, bool active) {
  if (auto* c = component.Get()) c->GetGameObject()->SetActive(active);
}
template <class C>
GameObject* ObjectOf(const Handle<C>& component) {
  auto* c = component.Get();
  return c ? c->GetGameObject() : nullptr;
}
void SetScale(GameObject* object, engine::Vec2 scale) {
  if (object) object->GetTransform().SetLocalScale(scale);
}
void SetInteractable(const Handle<engine::ui::Button>& button, bool on) {
  if (auto* b = button.Get()) b->interactable = on;
}
// The whole part of a total, cut toward zero.
long long Whole(float value) {
  return static_cast<long long>(std::trunc(value));
}

}  // namespace

// The methods dereference `loop` without a check, so a replacement installed later must not be
// null.
UIManager::UIManager() : loop(std::make_unique<LocalJudgingLoop>()) {}
UIManager::~UIManager() = default;

// The click callbacks hold a handle instead of `this`, so a click that arrives after the component
// is gone finds nothing and does nothing. The start positions are recorded here because ResetUI
// puts the soul back on the first of them.
void UIManager::Awake() {
  SetStartTransforms();
  Handle<UIManager> self(this);
  if (auto* daily = dailyTaskButton.Get())
    daily->onClick.Subscribe([self] {
      if (auto* ui = self.Get()) ui->DailyTaskButtonClick();
    });
  if (auto* shop = shopButton.Get())
    shop->onClick.Subscribe([self] {
      if (auto* ui = self.Get()) ui->ShopButtonClick();
    });
}

MiniLevelsProperties* UIManager::MiniLevels() {
  auto* manager = LevelManager::Instance.Get();
  return manager ? &manager->miniLevelProperties : nullptr;
}

// Gives an empty string when there is no level manager or it has no entry for the current level
// number.
std::string UIManager::CurrentEntry() const {
  auto* manager = LevelManager::Instance.Get();
  const std::string* entry = manager ? manager->EntryAt(loop->LevelNumber()) : nullptr;
  return entry ? *entry : std::string();
}

// ---------------------------------------------------------------------------------------------
// Before the verdict

void UIManager::SetStartTransforms() {
  // Index 0 is the main-level soul; the versus, quick-judge and action-judge slots (1 to 12)
  // belong to the mini-level screens and are recorded once they exist.
  pointsStartPos.clear();
  // With no soul in the scene, a zero position is stored, which keeps index 0 valid.
  GameObject* soul = mainLevelPlayer.Get();
  pointsStartPos.push_back(soul ? soul->GetTransform().LocalPosition() : engine::Vec2{});
}

// The reset for a main level: book parts and points row on, points panel off. ResetUIMiniLevel is
// its counterpart for the other kinds and sets these the other way round.
void UIManager::ResetUI() {
  levelLeft_ = false;
  SetActive(miniLevelProgress.particle, false);
  SetActive(miniLevelProgress.panel, false);
  SetScale(miniLevelProgress.icon.Get(), {1.f, 1.f});
  SetActive(nextLevelButton, true);
  SetInteractable(nextLevelButton, true);
  if (auto* background = backgroundImage.Get()) background->color = engine::Color::White();
  SetActive(book.bookCanvas, true);
  SetActive(book.bookText, true);
  SetActive(book.bookPanel, true);
  SetActive(book.answerBar, true);
  SetActive(pointsPanel, false);
  SetActive(pointsRow, true);
  for (auto& table : tables) SetActive(table, true);
  SetActive(levelPanels[int(LevelPanels::MainLevel)], true);
  SetActive(levelPanels[int(LevelPanels::CharacterVS)], false);
  SetActive(quickJudgeQuestionBox, false);
  for (LevelPanels p : {LevelPanels::QuickJudge, LevelPanels::Query, LevelPanels::LieDetector,
                        LevelPanels::SoulBond})
    SetActive(levelPanels[int(p)], false);
  SetActive(queryLevel, false);
  SetActive(lieDetectorLevel, false);
  // BookUpAnimation measures its rise from wherever the book stands, so the book must be back at
  // its low place first: -1800 plus a rise of 1610 ends at -190.
  if (auto* b = book.bookCanvas.Get()) b->GetTransform().SetLocalPosition({0.f, kLevelBookY});
  if (auto* soul = mainLevelPlayer.Get(); soul && !pointsStartPos.empty())
    soul->GetTransform().SetLocalPosition(pointsStartPos[0]);
  // Question numbers count from zero here; QuestionRoutine adds one for the picture name, so the
  // first question gets "_Q1".
  loop->SetQuestionNumber(0);
}

void UIManager::ResetUIMiniLevel(LevelType type) {
  levelLeft_ = false;
  SetActive(book.bookPanel, false);
  SetActive(miniLevelProgress.particle, false);
  SetActive(miniLevelProgress.panel, false);
  SetScale(miniLevelProgress.icon.Get(), {1.f, 1.f});
  if (auto* background = backgroundImage.Get()) background->color = engine::Color::White();
  SetActive(tapToJudgeText, false);
  SetActive(pointsPanel, true);
  SetActive(pointsRow, false);
  for (auto& table : tables) SetActive(table, true);
  // All seven panels go off first, so the one switched on further down is the sole panel left
  // showing.
  for (auto& panel : levelPanels) SetActive(panel, false);
  SetActive(quickJudgeQuestionBox, false);
  SetActive(queryLevel, false);
  SetActive(lieDetectorLevel, false);
  SetActive(soulBondLevel, false);
  // The bar and text show the stored progress before this level adds to it, so the completion
  // panel can later animate from this amount. A progress of 0.5 reads "%50"; without a level
  // manager both show zero.
  const float progress = MiniLevels() ? MiniLevels()->miniLevelLockProgress : 0.f;
  if (auto* fill = miniLevelProgress.fillImage.Get()) fill->SetFillAmount(progress);
  if (auto* text = miniLevelProgress.progressText.Get())
    text->text = "%" + std::to_string(Whole(progress * 100.f));
  SetActive(nextLevelButton, true);
  SetInteractable(nextLevelButton, true);
  const int index = int(type);
  // Kinds 1 to 6 share their numbers with LevelPanels, so the value serves as the index. The range
  // check keeps other kinds from picking a wrong panel; for them all panels stay hidden.
  if (index >= 1 && index <= 6) SetActive(levelPanels[index], true);
  switch (type) {
    case LevelType::QuickJudge:
      SetQuickJudgeCharactersStartPos();
      break;
    case LevelType::ActionJudge:
      SetActionJudgeBookPos();
      break;
    case LevelType::Query:
      SetActive(queryLevel, true);
      break;
    case LevelType::LieDetector:
      SetActive(lieDetectorLevel, true);
      break;
    case LevelType::SoulBond:
      SetActive(soulBondLevel, true);
      SetSoulCharacterStartPos();
      break;
    default:
      break;
  }
}

// The mini-level screens are built later; their set-ups have nothing to place yet.
void UIManager::SetQuickJudgeCharactersStartPos() {}
void UIManager::SetActionJudgeBookPos() {}
void UIManager::SetCharacterVSCharacersStartPoint() {}
void UIManager::SetSoulCharacterStartPos() {}
void UIManager::SetStartLieDetector(const std::string&) {}
void UIManager::SetStartQuery(const std::string&) {}
void UIManager::SetStartSoulBond(const std::string&) {}
void UIManager::SetStartActionJudgeBooks() {}

// Until the start flag is set, the tap text pulses while waiting, and the flag is then set so that
// later runs wait for the tap without the text. Both branches end by hiding the two menu buttons
// and raising the book.
engine::Routine UIManager::TapTextAnimation() {
  Handle<UIManager> self(this);
  if (!loop->StartGameBool()) {
    SetActive(tapToJudgeText, true);
    float t = 0.f;
    // The component can be destroyed while the routine is suspended, so the handle is tested on
    // every pass before `loop` is read.
    while (self && !self->loop->TapBool()) {
      if (auto* text = ObjectOf(self->tapToJudgeText)) {
        const float s = self->sliderHandleAnimationCurve.Evaluate(t);
        text->GetTransform().SetLocalScale({s, s});
      }
      co_await engine::NextFrame{};
      t += engine::Time::DeltaTime();
      // The curve's clock starts again after five seconds, so the pulse repeats for as long as
      // nobody taps.
      if (t >= 5.f) t = 0.f;
    }
    if (!self) co_return;
    SetScale(ObjectOf(self->tapToJudgeText), {1.f, 1.f});
    SetActive(self->tapToJudgeText, false);
    self->loop->SetStartGameBool(true);
  } else {
    // The condition also holds once the component is gone; otherwise it would read `loop` through
    // an empty handle. The check after the wait then ends the routine.
    co_await engine::WaitUntil{[self] { return !self || self->loop->TapBool(); }};
    if (!self) co_return;
  }
  SetActive(self->dailyTaskButton, false);
  SetActive(self->shopButton, false);
  self->StartCoroutineBookUpAnimation();
}

// Without a connection the no-connection view is shown and the book stays where it is, so this has
// to be called again to open it.
void UIManager::StartCoroutineBookUpAnimation() {
  const bool connection = CustomUtility::GeneralUtility::CheckInternetConnection();
  CheckNoConnectionView(connection);
  if (!connection) return;
  StartRoutine(BookUpAnimation(1610.f, false));
  // The card-meter mode's bar is not part of the game yet.
}

void UIManager::CheckNoConnectionView(bool connection) {
  SetActive(NoConnectionView, !connection);
}

// One routine does two movements, told apart by distance. Above 1000 it is the opening rise, which
// reveals the picture and ends at the start height plus `upYPos`. A smaller value, such as the 20
// used for a new question, is a nudge along the other curve that ends back at the start height.
// With `fail` set, the slider handle does not start pulsing afterwards.
engine::Routine UIManager::BookUpAnimation(float upYPos, bool fail) {
  constexpr float T = 0.3f;
  Handle<UIManager> self(this);
  if (loop->OverlayedByPopup()) co_return;
  GameObject* bookObject = book.bookCanvas.Get();
  if (!bookObject) co_return;
  bookObject->SetActive(true);
  Handle<GameObject> bookHandle = bookObject->GetHandle();
  const float startY = bookObject->GetTransform().LocalPosition().y;
  bool imageShown = false;
  UiSounds::Play("OpenPage", self);
  const bool rise = upYPos > 1000.f;
  float t = 0.f;
  while (t <= T) {
    if (!self || !bookHandle) co_return;
    const auto& curve =
        rise ? self->bookAnimationStartCurve : self->bookAnimationQuestionTransitionCurve;
    bookHandle->GetTransform().SetLocalPosition({0.f, startY + upYPos * curve.Evaluate(t / T)});
    // The picture appears once the rise is half done, at 0.15 of its 0.3 seconds.
    if (rise && t >= T / 2 && !imageShown) {
      imageShown = true;
      SetActive(self->book.bookImage, true);
    }
    co_await engine::NextFrame{};
    t += engine::Time::DeltaTime();
  }
  if (!self || !bookHandle) co_return;
  // Frame times rarely land on T, so the exact end position is set here instead of leaving the
  // last sampled one.
  bookHandle->GetTransform().SetLocalPosition({0.f, rise ? startY + upYPos : startY});
  // One long frame can jump past the halfway test: if t goes from 0 straight to 0.31, the loop
  // ends with the picture still hidden, and it is shown here.
  if (rise && !imageShown) SetActive(self->book.bookImage, true);
  if (!fail) self->StartRoutine(self->SliderHandleAnimation());
}

// Pulses the handle on a two-second cycle until sliderHandleAnimationStop is set, then returns it
// to normal size so it is not left at a half-way scale.
engine::Routine UIManager::SliderHandleAnimation() {
  Handle<UIManager> self(this);
  float t = 0.f;
  while (self && !self->sliderHandleAnimationStop) {
    if (auto* handle = ObjectOf(self->sliderHandle)) {
      const float s = self->sliderHandleAnimationCurve.Evaluate(t);
      handle->GetTransform().SetLocalScale({s, s});
    }
    co_await engine::NextFrame{};
    t += engine::Time::DeltaTime();
    if (t >= 2.f) t = 0.f;
  }
  if (self) SetScale(ObjectOf(self->sliderHandle), {1.f, 1.f});
}

void UIManager::SetQuestion(const Question& questionProperties) {
  // The routine of the previous question is stopped first, so it cannot write over the new one.
  StopRoutine(lastQuestionRoutine);
  lastQuestionRoutine = StartRoutine(QuestionRoutine(questionProperties));
}

engine::Routine UIManager::QuestionRoutine(Question question) {
  // The card-meter mode (its wait and its failure) is not part of the game yet.
  const std::string name = CurrentEntry();
  // The picture name counts from one while QuestionTerm takes the index from zero, hence `number -
  // 1` below. For question number 0 the name ends in "_Q1" and the term is asked for index 0.
  const int number = loop->QuestionNumber() + 1;
  const std::string spriteName = name + "_Q" + std::to_string(number);
  // The question atlases hold no pictures yet: the placeholder picture names its sprite.
  if (auto* image = book.bookImage.Get()) image->label = spriteName;
  engine::Log::Plain("Addressable Loading question sprite asset: " + spriteName);
  if (auto* text = book.bookText.Get()) {
    // The plain text goes in before the term is set; the other way round it would overwrite a
    // translation written by SetTerm.
    text->text = question.questionText;
    auto* localize = text->GetGameObject()->GetComponent<engine::localization::Localize>();
    if (!localize) localize = text->GetGameObject()->AddComponent<engine::localization::Localize>();
    localize->SetTerm(QuestionTerm(name, number - 1));
  }
  StartRoutine(BookUpAnimation(20.f, false));
  SetScrollBar();
  co_return;
}

void UIManager::SetScrollBar() {
  // Without notice: moving the slider back is not an answer.
  if (auto* slider = scrollBar.Get()) slider->SetValueWithoutNotify(0.5f);
  if (auto* b = book.bookCanvas.Get())
    if (auto* group = b->GetComponent<engine::ui::CanvasGroup>()) group->interactable = true;
}

void UIManager::SetLevelEndPoints() {
  // Totals are cut to whole numbers just as CalculatePoint does it, so the player sees the same
  // values that decide the gold: 3.7 and 3.2 both show as 3 and count as a tie.
  if (auto* sin = points[0].Get()) sin->text = std::to_string(Whole(loop->SinPoint()));
  if (auto* favour = points[1].Get()) favour->text = std::to_string(Whole(loop->FavorPoint()));
  SetActive(pointsPanel, true);
  SetActive(book.bookImage, false);
}

// Lowers the book and hides its picture. With `reigns` true it stops there; otherwise it goes on
// to set the swipe flag and send the main character up.
engine::Routine UIManager::BookDownAnimation(bool reigns) {
  constexpr float T = 0.3f;
  Handle<UIManager> self(this);
  engine::Log::Plain(std::string("Book down with reigns: ") + (reigns ? "True" : "False"));
  Handle<GameObject> bookHandle = book.bookCanvas;
  SetActive(bookHandle, true);
  UiSounds::Play("ClosePage", self);
  float t = 0.f;
  while (t <= T) {
    if (!self || !bookHandle) co_return;
    // The fall is linear: at 0.15 of 0.3 seconds the book is at -900.
    bookHandle->GetTransform().SetLocalPosition({0.f, kLevelBookY * t / T});
    co_await engine::NextFrame{};
    t += engine::Time::DeltaTime();
  }
  if (!self) co_return;
  if (auto* b = bookHandle.Get()) b->GetTransform().SetLocalPosition({0.f, kLevelBookY});
  SetActive(self->book.bookImage, false);
  if (reigns) co_return;
  self->loop->SetSwipeBool(true);
  self->loop->PlayMainCharacterUp();
  if (LevelManager::currentLevelType == LevelType::Main) {
    // The click-sound flag stays off while the level-end clip plays and is set again by its
    // completion callback. When no sound operation comes back there is no callback to wait for, so
    // the flag is set at once; without that branch it would stay off.
    self->loop->SetClickSfx(false);
    auto* sonwick = QW::Sonwick::Sonwick::Instance();
    auto op = sonwick ? sonwick->PlayThis("CharacterSFX/LevelEndGoUp") : nullptr;
    if (op)
      QW::Sonwick::SoundOperationExtensions::OnComplete(op, [self] {
        if (auto* ui = self.Get()) ui->loop->SetClickSfx(true);
      });
    else
      self->loop->SetClickSfx(true);
  }
}

void UIManager::SetCharacterToUpPart() {
  // A player with no stored choice gets "Angel" and "NotShop". The level is started even when
  // there is no upper bar to show the character.
  const std::string character = engine::Preferences::GetString(UpPart::kCharacterKey, "Angel");
  const std::string category =
      engine::Preferences::GetString(UpPart::kCharacterCategoryKey, "NotShop");
  if (auto* bar = upPart.Get()) bar->SetAngel(character, category);
  loop->StartLevel();
}

void UIManager::DailyTaskButtonClick() {
  // TapTextAnimation polls this flag, so clearing it keeps a press on the button from being taken
  // as the tap that opens the book.
  loop->SetTapBool(false);
}
void UIManager::ShopButtonClick() {
  loop->SetTapBool(false);
}
void UIManager::SetActiveFalse(GameObject* object) {
  if (object) object->SetActive(false);
}
void UIManager::SetActiveTrue(GameObject* object) {
  if (object) object->SetActive(true);
}

// ---------------------------------------------------------------------------------------------
// After the verdict

int UIManager::CalculatePoint(bool sign) const {
  // Judging in line with the larger total gives 100 gold, going against it gives 50, and a tie
  // gives 100 either way. With sin 8 and favour 3, heaven (`sign` true) gives 50 and hell 100. The
  // totals are compared after cutting, so 7.9 against 7.2 is a tie.
  const long long sin = Whole(loop->SinPoint());
  const long long favour = Whole(loop->FavorPoint());
  if (sin > favour) return sign ? 50 : 100;
  if (favour > sin) return sign ? 100 : 50;
  return 100;
}

void UIManager::MovePointToUpPart(bool sign) {
  // Stored before the completion sequence starts, because StartClaim later hands it to the claim
  // meter.
  addGold = CalculatePoint(sign);
  const long long sin = Whole(loop->SinPoint()), favour = Whole(loop->FavorPoint());
  // The state passed on is 1 when sin is larger, 0 when favour is larger and 2 for a tie.
  loop->SetCurrentStates(sin > favour ? 1 : favour > sin ? 0 : 2);
  loop->SetClickSfx(false);
  // A forced collection opening needs the collections, which are not part of the game yet:
  // CheckCollectionOpenOrder finds none due.
  SuccesGame();
}

bool UIManager::CheckCollectionOpenOrder(bool) const {
  return false;
}

void UIManager::SuccesGame() {
  engine::Log::Plain("TutorialFalse");  // the collection tutorial does not run yet
  // The stored progress goes up now while the bar on screen keeps its old fill;
  // MiniLevelProgressSet later animates from one to the other.
  CheckMiniLevelIconProgress();
  const long long levelNumber = loop->LevelNumber();
  // Level numbers start at zero, so the event goes out for 4, 9, 14 and so on, the fifth, tenth
  // and fifteenth levels.
  if ((levelNumber + 1) % 5 == 0) {
    engine::Log::Plain("Special Event is Sent");
    loop->SendEvent("SpecialComplete");
  }
  // A main level goes straight to the completion sequence, the mini-levels first wait one second
  // in PutDelay, and Rank and SpecialLevel start no sequence here.
  switch (LevelManager::currentLevelType) {
    case LevelType::Main:
      StartRoutine(LevelCompletePanelAnimation());
      break;
    case LevelType::CharacterVS:
      StartRoutine(PutDelay(1.f));
      if (auto* manager = LevelManager::Instance.Get())
        if (const std::string* entry = manager->EntryAt(levelNumber))
          if (auto* record = manager->TryGetCharacterVS(*entry)) record->vsProgress = 0;
      break;
    case LevelType::QuickJudge:
    case LevelType::ActionJudge:
    case LevelType::Query:
    case LevelType::LieDetector:
    case LevelType::SoulBond:
      StartRoutine(PutDelay(1.f));
      break;
    case LevelType::Rank:
    case LevelType::SpecialLevel:
      break;
  }
}

void UIManager::CheckMiniLevelIconProgress() {
  // The icon's next kind and its step come with the mini-level icon (SetMiniLevelImages).
  MiniLevelsProperties* mini = MiniLevels();
  if (!mini) return;
  // The sum is held between 0 and 1, so 0.9 plus a step of 0.2 gives 1 and the excess is dropped.
  float progress = std::min(1.f, std::max(0.f, mini->miniLevelLockProgress + mini->progressAdd));
  // A step worked out as a single-precision fraction (a third is 0.33333331) falls just short
  // of 1 after its last addition; such a sum is the full bar.
  if (progress > 1.f - 1e-4f) progress = 1.f;
  // A full bar must be stored as exactly 1, because MiniLevelProgressSet and ClaimCoroutine both
  // test for it with `== 1.f`.
  mini->miniLevelLockProgress = progress;
}

engine::Routine UIManager::PutDelay(float totalTime) {
  Handle<UIManager> self(this);
  co_await engine::WaitForSeconds{totalTime};
  if (!self) co_return;
  // The level kind is read after the wait, so it must not change during the delay, or a different
  // panel would be hidden.
  const int index = int(LevelManager::currentLevelType);
  if (index >= 1 && index <= 6) SetActive(self->levelPanels[index], false);
  if (LevelManager::currentLevelType == LevelType::QuickJudge)
    SetActive(self->quickJudgeQuestionBox, false);
  self->loop->SendEvent("LevelComplete");
  self->StartRoutine(self->LevelCompletePanelAnimation());
}

engine::Routine UIManager::LevelCompletePanelAnimation() {
  Handle<UIManager> self(this);
  // The claim button stays off until StartClaim switches it on together with the meter.
  if (auto* meter = claimMeter.Get()) SetInteractable(meter->claimButton, false);
  // On the claim path this returns as soon as StartClaim has launched its routines, not when they
  // finish, so the one-second wait that follows runs alongside them.
  co_await GetLevelCompletedScreen(DebugTestScreen::None);
  co_await engine::WaitForSeconds{1.f};
  // There is no time limit: the routine goes on when HoldInterstitial is cleared, or ends when the
  // component is gone.
  co_await engine::WaitUntil{[self] { return !self || !self->HoldInterstitial; }};
  if (self) self->StartRoutine(self->AppearsLater(1.3f));
}

engine::Routine UIManager::GetLevelCompletedScreen(DebugTestScreen screen) {
  Handle<UIManager> self(this);
  // The component's own reward handle comes first, with the level manager's as the fallback.
  GameObject* reward = activeReward.Get();
  if (!reward)
    if (auto* manager = LevelManager::Instance.Get()) reward = manager->activeReward.Get();
  if (reward) reward->SetActive(false);
  // The Heaven and Hell particles belong to the verdict's particle manager.
  ShowRatePopUpWhenDue();
  // A rank-up level shows its own panel in place of the claim panel, so StartClaim and the meter
  // do not run for it.
  if (AngelRankUpCheck() || screen == DebugTestScreen::AngelRankUp) {
    SetActive(angelRankUp, true);
    ShowAngelRankUpPanel();
    // A missing rank-up object becomes an empty handle. The routine is still awaited, since
    // besides scaling it also sets up the mini-level bar.
    co_await LevelCompleteCircleAnimation(
        angelRankUp
            ? Handle<engine::ui::RectTransform>(engine::ui::RectTransform::Of(angelRankUp.Get()))
            : Handle<engine::ui::RectTransform>());
  } else {
    co_await StartClaim();
  }
}

bool UIManager::AngelRankUpCheck() const {
  // The list holds level numbers counted from one, so the zero-based number is raised by one
  // before the search.
  const long long number = loop->LevelNumber() + 1;
  return std::find(LevelManager::angelRankUp.begin(), LevelManager::angelRankUp.end(), number) !=
         LevelManager::angelRankUp.end();
}

engine::Routine UIManager::StartClaim() {
  SetInteractable(nextLevelButton, true);
  ClaimMeter* meter = claimMeter.Get();
  if (meter) SetInteractable(meter->claimButton, true);
  // SetLevelCompletePanel hides the next button just below; this timer brings it back after 1.5
  // seconds, which gives the claim offer a head start.
  StartRoutine(AppearsLater(1.5f));
  SetActive(levelCompletePanel, true);
  SetLevelCompletePanel();
  ClaimMeter::takeClaim = false;
  const LevelType type = LevelManager::currentLevelType;
  const bool mini = int(type) >= 1 && int(type) <= 6;
  // The meter works from the verdict's 50 or 100 gold on a main level and from a flat 100 on a
  // mini-level. Its routine handle is kept so that NoThanks can stop it.
  if (meter && (type == LevelType::Main || mini))
    claimCoroutine = StartRoutine(meter->MeterAnimation(type == LevelType::Main ? addGold : 100));
  StartRoutine(LevelCompleteCircleAnimation(levelCompleteCircle));
  co_return;
}

void UIManager::SetLevelCompletePanel() {
  SetScale(miniLevelProgress.icon.Get(), {1.f, 1.f});
  const long long levelNumber = loop->LevelNumber();
  if (auto* text = levelCompletedText.Get()) {
    auto* localize = text->GetGameObject()->GetComponent<engine::localization::Localize>();
    if (!localize) localize = text->GetGameObject()->AddComponent<engine::localization::Localize>();
    // Setting the term again before reading the text back restores the translation, so the digit
    // search does not run on the number written for an earlier level.
    localize->SetTerm("lcomp");
    const std::string translated = text->text;
    const std::string number = std::to_string(levelNumber + 1);
    // The digit 1 in the translation marks where the number goes: "Level 1 done" on level number
    // 11 becomes "Level 12 done". If there is a second 1, the text from it onward is dropped.
    const size_t first = translated.find('1');
    if (first == std::string::npos) {
      // A translation without the digit that stands for the number: the number follows it.
      text->text = translated + " " + number;
    } else {
      const size_t second = translated.find('1', first + 1);
      text->text = translated.substr(0, first) + number +
                   translated.substr(first + 1, second == std::string::npos ? std::string::npos
                                                                            : second - first - 1);
    }
  }
  // Picks odd level numbers from 5 up, leaving out those whose one-based number is a multiple of
  // ten: 5, 7, 11 and 13 pass, 9 and 19 do not.
  if (levelNumber > 3 && levelNumber % 2 == 1 && (levelNumber + 1) % 10 != 0)
    RefreshSmallCrossPromoImage();
  SetActive(nextLevelButton, false);
  SetActive(pointsPanel, false);
  for (auto& table : tables) SetActive(table, false);
  SetActive(book.bookCanvas, false);
}

engine::Routine UIManager::LevelCompleteCircleAnimation(Handle<engine::ui::RectTransform> rect) {
  constexpr float T = 0.01f;
  Handle<UIManager> self(this);
  float t = 0.f;
  while (t <= T) {
    if (!self) co_return;
    const float p = std::clamp(t / T, 0.f, 1.f);
    const float c = self->bookAnimationQuestionTransitionCurve.Evaluate(t / T);
    // The scale starts at zero because of the factor p. T is so short that at 60 frames a second
    // one pass runs, at scale 0, and the next frame sets full size.
    const float s = p * (1.f + 1.2f * c);
    SetScale(ObjectOf(rect), {s, s});
    co_await engine::NextFrame{};
    t += engine::Time::DeltaTime();
  }
  if (!self) co_return;
  SetScale(ObjectOf(rect), {1.f, 1.f});
  const long long levelNumber = self->loop->LevelNumber();
  GameObject* bar = ObjectOf(self->miniLevelProgress.fillImage);
  bar = bar ? bar->Parent() : nullptr;
  // Odd level numbers above 3 hide the bar and skip its animation, leaving the fill as it was; 0
  // to 4 and later even numbers show it and count it up.
  if (levelNumber > 3 && levelNumber % 2 == 1) {
    // The small cross-promotion button takes the icon's place (it comes with cross-promotion).
    if (bar) bar->SetActive(false);
    SetActive(self->miniLevelProgress.progressText, false);
  } else {
    if (bar) bar->SetActive(true);
    SetActive(self->miniLevelProgress.progressText, true);
    self->StartRoutine(self->MiniLevelProgressSet());
  }
}

engine::Routine UIManager::MiniLevelProgressSet() {
  Handle<UIManager> self(this);
  auto* fill = miniLevelProgress.fillImage.Get();
  // The bar runs from its present fill to the new progress, while the text counts up from zero.
  // From 0.5 to 0.75, half a second in, the fill is 0.625 and the text reads "%37".
  const float start = fill ? fill->FillAmount() : 0.f;
  const float progress = MiniLevels() ? MiniLevels()->miniLevelLockProgress : 0.f;
  if (!AngelRankUpCheck()) UiSounds::Play("PercantageScore", self);
  float t = 0.f;
  while (t <= 1.f) {
    if (!self) co_return;
    if (auto* f = self->miniLevelProgress.fillImage.Get())
      f->SetFillAmount(start + t * (progress - start));
    if (auto* text = self->miniLevelProgress.progressText.Get())
      text->text = "%" + std::to_string(Whole(progress * t * 100.f));
    co_await engine::NextFrame{};
    t += engine::Time::DeltaTime();
  }
  if (!self) co_return;
  if (auto* f = self->miniLevelProgress.fillImage.Get()) f->SetFillAmount(progress);
  if (auto* text = self->miniLevelProgress.progressText.Get())
    text->text = "%" + std::to_string(Whole(progress * 100.f));
  if (progress == 1.f) self->StartRoutine(self->LevelCompleteLockProgressFullAnimation());
}

engine::Routine UIManager::LevelCompleteLockProgressFullAnimation() {
  constexpr float T = 0.75f;
  Handle<UIManager> self(this);
  SetActive(miniLevelProgress.particle, true);
  SetActive(miniLevelProgress.panel, true);
  UiSounds::Play("PercentageFull", self);
  if (auto* particle = miniLevelProgress.particle.Get())
    if (auto* system = particle->GetComponent<engine::ParticleSystem>()) system->Play();
  float t = 0.f;
  while (t <= T) {
    if (!self) co_return;
    const float u = t / T;
    // The icon dips before it grows: scale 1 at the start, 0.8 halfway and about 1.2 at the end.
    // It keeps that size until SetLevelCompletePanel or a reset sets it back to 1.
    const float s = 1.f - u + 1.2f * u * u;
    SetScale(self->miniLevelProgress.icon.Get(), {s, s});
    co_await engine::NextFrame{};
    t += engine::Time::DeltaTime();
  }
}

engine::Routine UIManager::AppearsLater(float waitForSeconds) {
  Handle<UIManager> self(this);
  co_await engine::WaitForSeconds{waitForSeconds};
  if (self) SetActive(self->nextLevelButton, true);
}

// Declines the claim offer for the plain reward of 100 times the multiplier, 200 gold. Both
// buttons go off first so the choice cannot be made twice, and the gold routine is hosted by the
// upper bar, not by this component.
void UIManager::NoThanks() {
  SetInteractable(nextLevelButton, false);
  if (auto* meter = claimMeter.Get()) SetInteractable(meter->claimButton, false);
  if (auto* bar = upPart.Get()) bar->StartRoutine(bar->SetGoldWithNextLevel(100 * kGoldMultiplier));
  StopRoutine(claimCoroutine);
}

void UIManager::NextLevelButton() {
  // Several paths lead here (the count-up after a gain, the rank-up's and the special level's
  // buttons); the level is left once, and the next reset opens the way again.
  if (levelLeft_) return;
  levelLeft_ = true;
  SetInteractable(nextLevelButton, false);
  UiSounds::Play("NextButton", Handle<UIManager>(this));
  StartRoutine(ClaimCoroutine());
}

engine::Routine UIManager::ClaimCoroutine() {
  Handle<UIManager> self(this);
  // The claim button's particle burst belongs to the verdict's particle manager.
  loop->SetClickSfx(false);
  float t = 0.f;
  // Holds the completion panel for about one second, testing after each frame that the component
  // still exists.
  while (t <= 1.f) {
    co_await engine::NextFrame{};
    if (!self) co_return;
    t += engine::Time::DeltaTime();
  }
  SetActive(self->levelCompletePanel, false);
  // A full bar is spent on leaving the level. The value in memory, the fill on screen and the
  // stored preference are all cleared before NextLevel, so the next level starts from an empty
  // bar.
  if (MiniLevelsProperties* mini = MiniLevels(); mini && mini->miniLevelLockProgress == 1.f) {
    mini->miniLevelLockProgress = 0.f;
    if (auto* f = self->miniLevelProgress.fillImage.Get()) f->SetFillAmount(0.f);
    engine::Preferences::SetFloat(kMiniLevelLockProgressKey, 0.f);
  }
  self->loop->NextLevel();
}

void UIManager::DebugLevelCompleteScreen() {
  StartRoutine(LevelCompletePanelAnimation());
}
void UIManager::DebugAngelRankUpScreen() {
  StartRoutine(LevelCompletePanelAnimation());
}

// Later screens: the rate pop-up, the rank-up panel's content and the small cross-promotion
// button. Until they exist these steps do nothing.
void UIManager::ShowRatePopUpWhenDue() {}
void UIManager::ShowAngelRankUpPanel() {}
void UIManager::RefreshSmallCrossPromoImage() {}
