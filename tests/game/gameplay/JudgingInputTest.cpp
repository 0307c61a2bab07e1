#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/UiFactory.h"
#include "game/gameplay/GameLoopFixture.h"

namespace {

using engine::Preferences;
using engine::Vec2;
using sjtest::GameLoopFixture;

// The soul of a main level after its questions: the book is down and the swipe is on.
class JudgingInputTest : public ::testing::Test, public GameLoopFixture {
 protected:
  void SetUp() override {
    WriteSoul("Baker", 1);
    WriteSoul("Knight", 1);
    data.WriteOrder({"Baker", "Knight", "Baker", "Knight"});
  }
  void StartJudging(int level = 0) {
    Preferences::SetInt("Level", level);
    Build();
    game->StartGame();
    Step();
    Answer(0.0f);
    Step();
    ASSERT_TRUE(game->swipeBool);
  }
};

TEST_F(JudgingInputTest, AReleaseIsAVerdictOnlyBeyondANinthOfTheScreenWidth) {
  struct Case {
    float dx;
    bool decided;
    bool heaven;
  };
  for (const Case& c : {Case{120, false, false}, Case{121, true, true}, Case{-120, false, false},
                        Case{-121, true, false}}) {
    SCOPED_TRACE(c.dx);
    GameLoopFixture f;
    f.WriteSoul("Baker", 1);
    f.data.WriteOrder({"Baker"});
    f.Build();
    f.game->StartGame();
    f.Step();
    f.Answer(1.0f);
    f.Step();
    f.Drag(c.dx, 0, 1);
    EXPECT_EQ(f.soul->LocalPosition().x, c.dx);
    EXPECT_EQ(f.game->swipeBool, !c.decided);
    f.Seconds(0.5);
    EXPECT_EQ(f.verdicts, c.decided ? std::vector<bool>{c.heaven} : std::vector<bool>{});
  }
}

TEST_F(JudgingInputTest, TheSoulStaysWhereItIsDroppedAndCannotLeaveItsBand) {
  StartJudging();
  Drag(60, 50);
  Drag(40, -30);  // the second drag starts where the first one left the soul
  EXPECT_EQ(soul->LocalPosition(), (Vec2{100, -780}));
  EXPECT_TRUE(soul->idleAir);
  EXPECT_EQ(soul->skeletonAnimation->CurrentAnimationName(), "idleair");
  Drag(-5000, 5000, 2);  // held beyond the edges, then back inside the border: no verdict
  EXPECT_TRUE(soul->right);
  EXPECT_EQ(soul->skeletonAnimation->CurrentAnimationName(), "hell");
  soul->MoveCharacter({5000, 5000}, {0, 0});
  EXPECT_EQ(soul->LocalPosition(), (Vec2{540, -100}));
  EXPECT_TRUE(soul->left);
  EXPECT_FALSE(soul->right);
  EXPECT_EQ(soul->skeletonAnimation->CurrentAnimationName(), "heaven");
  soul->MoveCharacter({0, -5000}, {0, 0});
  EXPECT_EQ(soul->LocalPosition(), (Vec2{0, -1270}));
}

TEST_F(JudgingInputTest, AHeavenVerdictThrowsTheSoulOffInFourTenthsOfASecond) {
  StartJudging();
  Drag(300);
  EXPECT_EQ(events,
            (std::vector<std::string>{"LevelStart", "Heaven", "choseHeaven", "LevelComplete"}));
  EXPECT_EQ(Preferences::GetString("Heaven0"), "Baker");
  EXPECT_EQ(Preferences::GetInt("HeavenStack"), 1);
  EXPECT_NEAR(Preferences::GetFloat("3SendHeavenFillAmount"), 0.34f, 1e-6);
  EXPECT_EQ(Preferences::GetFloat("3SendHellFillAmount"), 0.0f);
  Seconds(0.35);
  EXPECT_TRUE(verdicts.empty());
  EXPECT_LT(soul->LocalPosition().x, 300.0f + 2160.0f);
  Seconds(0.1);
  EXPECT_EQ(verdicts, std::vector<bool>{true});
  EXPECT_GT(soul->LocalPosition().x, 300.0f + 2000.0f);  // two screen widths off, in 0.4 s
  // Further drags do nothing: the swipe is off until the next level's book is down.
  Drag(-600);
  EXPECT_EQ(verdicts.size(), 1u);
  EXPECT_EQ(Preferences::GetInt("HellStack"), 0);
}

TEST_F(JudgingInputTest, TheStackTakesOnlyUnjudgedSoulsAndStopsAtTheSlotCount) {
  slotCount = 1;
  judged = {"Knight"};
  StartJudging();
  Drag(-300);
  Seconds(0.5);
  EXPECT_EQ(Preferences::GetString("Hell0"), "Baker");  // at level 0 too
  levels->NextLevel();
  Step();
  Answer(0.0f);
  Step();
  Drag(-300);  // Knight is judged already: events and fills, no stack entry
  Seconds(0.5);
  EXPECT_EQ(std::count(events.begin(), events.end(), "LevelComplete"), 2);
  EXPECT_NEAR(Preferences::GetFloat("3SendHellFillAmount"), 0.68f, 1e-6);
  EXPECT_FALSE(Preferences::HasKey("Hell1"));
  judged.clear();
  levels->NextLevel();
  Step();
  Answer(0.0f);
  Step();
  Drag(-300);  // the stack is as long as the collection has slots
  EXPECT_FALSE(Preferences::HasKey("Hell1"));
  EXPECT_EQ(Preferences::GetInt("HellStack"), 1);
}

TEST_F(JudgingInputTest, ATapOpensTheBookOnlyOnTheEmptyScreenAndWithNoPanelOpen) {
  Build();
  game->StartGame();
  Step();
  engine::GameObject* canvas = engine::ui::CreateCanvas("Buttons");
  engine::ui::CreateImage(canvas, "ShopButton", engine::ui::RectSpec::At({0, 0}, {200, 200}),
                          engine::Color::White());
  Step();
  Tap({540, 960});  // on the shop button
  EXPECT_FALSE(game->tapBool);
  game->isShopOpen = true;
  Tap();
  EXPECT_FALSE(game->tapBool);
  game->isShopOpen = false;
  Tap();
  EXPECT_TRUE(game->tapBool);
}

TEST_F(JudgingInputTest, SeventySecondsOfPlayFromTheThirdLevelArmTheFlyingRewardOnce) {
  Build();
  engine::GameObject* reward = engine::GameObject::Create("ActiveReward");
  reward->SetActive(false);
  levels->activeReward = reward;
  game->StartGame();
  Seconds(100);
  EXPECT_FALSE(GameManager::activeReward);  // level index 0
  game->levelNumber = 2;
  Seconds(69.9);
  EXPECT_FALSE(GameManager::activeReward);
  Seconds(0.2);
  EXPECT_TRUE(GameManager::activeReward);
  EXPECT_NEAR(game->activeRewardTimeLapse, 0.1f, 0.02f);
  Seconds(70);
  EXPECT_TRUE(GameManager::activeReward);
  game->isSettingsOpen = true;  // the timer runs behind the panels too
  Seconds(5);
  EXPECT_NEAR(game->activeRewardTimeLapse, 5.1f, 0.05f);
  levels->NextLevel();
  EXPECT_TRUE(reward->ActiveSelf());
  EXPECT_FALSE(GameManager::activeReward);
}

}  // namespace
