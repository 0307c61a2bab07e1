// A main level of the shipped data played with scripted input while the analytics back ends
// run over their SDK stand-ins: the verdict's and the level's events reach the analytics event
// log that the stand-ins write.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "game/gameplay/AnswerScroll.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/JudgingStandBuilder.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/ScreensLink.h"
#include "game/screens/JudgingCanvasBuilder.h"
#include "game/screens/UIManager.h"
#include "services/analytics/tracely/AnalyticsLaunch.h"

namespace {

using analyticstest::AnalyticsTest;
using CorvellaGames::TracelyModule::AdjustAnalyticsService;
using CorvellaGames::TracelyModule::FirebaseAnalyticsService;
using engine::Input;

// Joins the analytics test base to the shipped data folder, and offers small input helpers that
// run a frame after a pointer change.
class MainLevelEventLogTest : public AnalyticsTest {
 protected:
  void SetUp() override {
    previousData_ = engine::Resources::DataPath();
    // Set before the base SetUp, so whatever loads from then on reads the shipped data; the
    // earlier path is kept for TearDown.
    engine::Resources::SetDataPath(std::string(SJ_SOURCE_DIR) + "/data");
    LevelManager::currentLevelType = LevelType::Main;
    Input::Reset();
    AnalyticsTest::SetUp();
    // Both services are registered before the bridge starts and before they are initialised;
    // Settle then lets the start-up work finish before a test begins.
    AdjustAnalyticsService::Instance().RegisterToModule();
    FirebaseAnalyticsService::Instance().RegisterToModule();
    StartFirebaseBridge();
    FirebaseAnalyticsService::Instance().Initialize();
    AdjustAnalyticsService::Instance().Initialize();
    Settle();
  }
  void TearDown() override {
    // The callbacks may hold references to a test's local variables, such as heavenShown, which
    // are gone by now. They are dropped before the base tears down; without a game there is
    // nothing to drop.
    if (GameManager* game = GameManager::Get()) game->screens = {};
    AnalyticsTest::TearDown();
    Input::Reset();
    engine::Resources::SetDataPath(previousData_);
  }
  void Step(int frames = 1) { engine_->RunFrames(frames); }
  void Press(engine::Vec2 at) {
    Input::PointerDown(0, at);
    // The frame lets the game see the press before the release arrives.
    Step();
  }
  void Release(engine::Vec2 at) {
    Input::PointerUp(0, at);
    Step();
  }
  // The names in the order in which the Firebase log lines were written; call Settle first so that
  // pending events are in the log.
  static std::vector<std::string> FirebaseNames() {
    std::vector<std::string> names;
    for (auto& line : Lines("Firebase", "LogEvent")) names.push_back(line["name"]);
    return names;
  }
  std::string previousData_;
};

TEST_F(MainLevelEventLogTest, AHellVerdictAndTheLevelsEventsReachTheEventLog) {
  engine::GameObject* canvas = engine::ui::CreateCanvas("Book");
  engine::ui::Slider* slider = engine::ui::CreateSlider(
      canvas, "AnswerBar", engine::ui::RectSpec::At({0, -700}, {800, 80}), 0.0f, 1.0f, 0.5f);
  JudgingStand stand = JudgingStandBuilder::Build(slider);
  GameManager* game = stand.gameManager;
  // The screens' part of the road: each question sets the slider back to the middle, the
  // book's lowering turns the swipe on.
  game->screens.setQuestion =
      [slider = engine::Handle<engine::ui::Slider>(slider),
       scroll = engine::Handle<AnswerScroll>(stand.answerScroll)](const Question&) {
        // The flag is cleared after the slider is set, so that a change raised by this reset does
        // not count as the player's answer.
        slider->SetValue(0.5f);
        scroll->valueChanged = false;
      };
  game->screens.bookDownAnimation = [game](bool) { game->swipeBool = true; };
  // Starts as true, so the false checked below has to come from the callback.
  bool heavenShown = true;
  game->screens.movePointToUpPart = [&heavenShown](bool heaven) { heavenShown = heaven; };
  Step();
  game->StartGame();
  Step();
  // Baker is the first soul of the shipped order; the totals and event names below depend on it.
  ASSERT_EQ(stand.mainLevelPlayer->skeletonAnimation->SkeletonName(), "Baker");

  Press({540, 1700});  // the tap that opens the book
  Release({540, 1700});
  for (float value : {0.0f, 0.25f, 1.0f, 0.0f}) {  // sin 10, 5, 0, 10; favour 10
    Press({540, 260});
    slider->SetValue(value);
    Release({540, 260});
  }
  Step();
  // The points match 20 times the distance from the middle at 0.5: 0.0 gives 10, 0.25 gives 5 and
  // the last 0.0 gives 10, together 25. The value 1.0 lies on the other side and gives favour 10.
  EXPECT_EQ(game->sinPoint, 25.0f);
  EXPECT_EQ(game->favorPoint, 10.0f);
  ASSERT_TRUE(game->swipeBool);

  Press({540, 1000});
  // Five moves of 80, a frame apart, take the pointer from 540 to 140: a swipe to the left, which
  // means hell.
  for (int i = 1; i <= 5; ++i) {
    Input::PointerMove(0, {540.0f - 80.0f * i, 1000});
    Step();
  }
  Release({140, 1000});
  engine_->RunSeconds(0.5);
  Settle();
  EXPECT_FALSE(heavenShown);
  // The soul is stored under the verdict and an index that starts at zero.
  EXPECT_EQ(engine::Preferences::GetString("Hell0"), "Baker");

  const std::vector<std::string> names = FirebaseNames();
  auto has = [&](const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  EXPECT_TRUE(has("level_start_1"));
  EXPECT_TRUE(has("Baker_Hell"));
  EXPECT_TRUE(has("level_complete_1"));
  EXPECT_TRUE(has("choseHellHeaven"));
  // One event for each of the four answers.
  EXPECT_EQ(std::count(names.begin(), names.end(), "answerScroll"), 4);
  std::vector<std::string> adjust;
  for (const auto& e : platform::adjust::Adjust::TrackedEvents()) adjust.push_back(e.token);
  EXPECT_NE(std::find(adjust.begin(), adjust.end(), "LEVEL001_COMPLETE"), adjust.end());

  // Moves the stored level from 0 to 1 and puts the order's second soul, Knight, on the stand.
  stand.levelManager->NextLevel();
  EXPECT_EQ(engine::Preferences::GetInt("Level"), 1);
  EXPECT_EQ(stand.mainLevelPlayer->skeletonAnimation->SkeletonName(), "Knight");
  Settle();
  const std::vector<std::string> after = FirebaseNames();
  EXPECT_NE(std::find(after.begin(), after.end(), "level_start_2"), after.end());
}

}  // namespace

namespace {

// The whole road through the judging screens as the main scene builds them: the book and its
// slider, the verdict gold, the completion panel's next button, the count-up and the next level.
TEST_F(MainLevelEventLogTest, TheRoadThroughTheScreensPaysTheLevelGoldAndStartsTheNextLevel) {
  // Reports a local network whatever the machine has, so the result does not depend on its
  // connection.
  engine::Application::SetReachabilityOverride(
      engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  // The canvas comes first because the stand is built around its slider; the link then connects
  // the game to the screens, in place of the callbacks set by hand in the test above.
  JudgingCanvas screen = JudgingCanvasBuilder::Build();
  ASSERT_NE(screen.uiManager, nullptr);
  UIManager* ui = screen.uiManager;
  engine::ui::Slider* slider = ui->scrollBar.Get();
  ASSERT_NE(slider, nullptr);
  JudgingStand stand = JudgingStandBuilder::Build(slider);
  ScreensLink::Link(*stand.gameManager, *ui, screen.upPart);
  GameManager* game = stand.gameManager;
  Step();
  game->StartGame();
  engine_->RunSeconds(1.0);
  ASSERT_EQ(stand.mainLevelPlayer->skeletonAnimation->SkeletonName(), "Baker");

  Press({540, 1750});  // the tap that opens the book, above the book
  Release({540, 1750});
  // The real screens animate, so time has to pass here and after each answer before the next
  // press.
  engine_->RunSeconds(1.5);
  for (float value : {0.0f, 0.25f, 1.0f, 0.0f}) {  // sin 10, 5, 0, 10; favour 10
    Press({540, 200});
    slider->SetValue(value);
    Release({540, 200});
    engine_->RunSeconds(1.5);
  }
  EXPECT_EQ(game->sinPoint, 25.0f);
  EXPECT_EQ(game->favorPoint, 10.0f);
  ASSERT_TRUE(game->swipeBool);

  Press({540, 1000});
  for (int i = 1; i <= 5; ++i) {
    // The pointer goes right this time, from 540 to 940.
    Input::PointerMove(0, {540.0f + 80.0f * i, 1000});
    Step();
  }
  Release({940, 1000});  // heaven, against the larger total: 50
  engine_->RunSeconds(0.5);
  EXPECT_EQ(ui->addGold, 50);
  // The state follows the larger total, sin 25 against favour 10, while the stored key below
  // follows the player's choice of heaven.
  EXPECT_EQ(game->currentStates, CharacterStates::Hell);
  EXPECT_EQ(engine::Preferences::GetString("Heaven0"), "Baker");
  // Gives the completion panel time to bring up its next button.
  engine_->RunSeconds(2.0);
  ASSERT_TRUE(ui->nextLevelButton && ui->nextLevelButton->GetGameObject()->ActiveInHierarchy());
  ui->nextLevelButton->Click();  // the plain reward, 100 times 2 whatever the verdict
  ui->nextLevelButton->Click();  // a second press leaves the level no second time
  engine_->RunSeconds(4.0);
  Settle();
  // The balance is 200 from 100 times 2; the 50 in addGold does not come on top of it, and the
  // second press added nothing.
  EXPECT_EQ(engine::Preferences::GetInt("Gold"), 200);
  EXPECT_EQ(engine::Preferences::GetInt("Level"), 1);
  EXPECT_EQ(game->levelNumber, 1);
  EXPECT_EQ(stand.mainLevelPlayer->skeletonAnimation->SkeletonName(), "Knight");
  const std::vector<std::string> names = FirebaseNames();
  for (const char* name : {"level_start_1", "Baker_Heaven", "level_complete_1", "level_start_2"})
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

}  // namespace
