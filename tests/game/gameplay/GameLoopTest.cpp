#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/storage/Preferences.h"
#include "game/gameplay/GameLoopFixture.h"

namespace {

using engine::Preferences;
using sjtest::GameLoopFixture;
using AnswerEvent = GameLoopFixture::AnswerEvent;

class GameLoopTest : public ::testing::Test, public GameLoopFixture {
 protected:
  void SetUp() override {
    WriteSoul("Baker");
    WriteSoul("Knight", 2);
  }
  // Builds and starts the game on the stored level; the first question is then on screen.
  void StartOn(std::vector<std::string> order, int storedLevel = 0) {
    data.WriteOrder(order);
    Preferences::SetInt("Level", storedLevel);
    Build();
    game->StartGame();
    Step();
  }
};

TEST_F(GameLoopTest, AMainLevelPlayedFromTheTapToTheNextLevel) {
  StartOn({"Baker", "Knight"});
  EXPECT_EQ(events, std::vector<std::string>{"LevelStart"});
  EXPECT_EQ(LevelManager::currentLevelType, LevelType::Main);
  EXPECT_EQ(shownQuestions, std::vector<std::string>{"Deed 1"});
  EXPECT_EQ(game->borderOfScreen, 120.0f);
  EXPECT_FALSE(game->tapBool);

  Tap();
  EXPECT_TRUE(game->tapBool);
  Answer(0.25f);   // 5 points of sin
  Answer(0.125f);  // 7.5 points of sin, weight 7
  EXPECT_EQ(game->questionNumber, 2);
  EXPECT_FALSE(game->swipeBool);
  Answer(0.75f);  // 5 points of favour: the last question ends the level
  Step();
  EXPECT_EQ(shownQuestions, (std::vector<std::string>{"Deed 1", "Deed 2", "Deed 3"}));
  EXPECT_EQ(game->sinPoint, 12.5f);  // the totals are not cut to whole numbers
  EXPECT_EQ(game->favorPoint, 5.0f);
  ASSERT_EQ(endPoints.size(), 1u);
  EXPECT_EQ(answers, (std::vector<AnswerEvent>{{0, 0, 5}, {0, 1, 7}, {0, 2, 5}}));
  EXPECT_EQ(scroll->scrollNumber, 0);
  EXPECT_TRUE(game->swipeBool);

  Drag(-300);  // beyond the border on the hell side
  EXPECT_FALSE(game->swipeBool);
  EXPECT_TRUE(game->mainLevelEnd);
  EXPECT_EQ(events, (std::vector<std::string>{"LevelStart", "Hell", "choseHell", "LevelComplete"}));
  EXPECT_EQ(Preferences::GetString("Hell0"), "Baker");
  EXPECT_EQ(Preferences::GetInt("HellStack"), 1);
  EXPECT_NEAR(Preferences::GetFloat("3SendHellFillAmount"), 0.34f, 1e-6);
  EXPECT_TRUE(verdicts.empty());
  Seconds(0.5);  // the throw-off takes 0.4 s
  EXPECT_EQ(verdicts, std::vector<bool>{false});
  EXPECT_LT(soul->LocalPosition().x, -2000.0f);

  levels->NextLevel();  // the level-complete sequence's next step
  EXPECT_EQ(game->levelNumber, 1);
  EXPECT_EQ(Preferences::GetInt("Level"), 1);
  EXPECT_NEAR(Preferences::GetFloat("5PlayLevelFillAmount"), 0.2f, 1e-6);
  EXPECT_EQ(game->sinPoint, 0.0f);
  EXPECT_EQ(game->questionNumber, 0);
  EXPECT_EQ(events.back(), "LevelStart");
  EXPECT_EQ(shownQuestions.back(), "Deed 1");
  EXPECT_EQ(soul->skeletonAnimation->SkeletonName(), "Knight");
}

TEST_F(GameLoopTest, NextLevelRunsOncePerLevelHoweverOftenItIsAsked) {
  StartOn({"Baker", "Knight", "Baker"});
  // Each press of the next button asks for the step from the level it was pressed in; the
  // delayed calls of a double press both come after the first has started level 1.
  EXPECT_TRUE(levels->NextLevelFrom(0));
  EXPECT_FALSE(levels->NextLevelFrom(0));
  EXPECT_EQ(game->levelNumber, 1);
  EXPECT_EQ(Preferences::GetInt("Level"), 1);
  EXPECT_NEAR(Preferences::GetFloat("5PlayLevelFillAmount"), 0.2f, 1e-6);
  EXPECT_EQ(std::count(events.begin(), events.end(), "LevelStart"), 2);
  // The level now on screen advances once too.
  EXPECT_TRUE(levels->NextLevelFrom(1));
  EXPECT_FALSE(levels->NextLevelFrom(1));
  EXPECT_EQ(game->levelNumber, 2);
}

TEST(GameLoopStartTest, TheStoredLevelWrapsOnlyAtTheOrderLengthPlusOne) {
  struct Case {
    int stored, expected, adjustLoop;
    std::string soul;
  };
  for (const Case& c : {Case{3, 0, 1, "Baker"}, Case{2, 2, 0, "Baker"}, Case{4, 4, 0, "Baker"},
                        Case{1, 1, 0, "Knight"}}) {
    SCOPED_TRACE(c.stored);
    GameLoopFixture fresh;  // a new engine and save folder per case
    fresh.WriteSoul("Baker");
    fresh.WriteSoul("Knight", 2);
    fresh.data.WriteOrder({"Baker", "Knight"});
    Preferences::SetInt("Level", c.stored);
    fresh.Build();
    fresh.game->StartGame();
    EXPECT_EQ(fresh.game->levelNumber, c.expected);
    EXPECT_EQ(Preferences::GetInt("Level"), c.expected);
    EXPECT_EQ(Preferences::GetInt("AdjustLoop"), c.adjustLoop);
    EXPECT_EQ(fresh.soul->skeletonAnimation->SkeletonName(), c.soul);
  }
}

TEST_F(GameLoopTest, MiniAndSpecialEntriesAreSkippedUntilTheirKindsAreBuilt) {
  data.Write("MiniLevels/SoulBond/s.json", R"({"characterNames": ["Baker", "Knight"]})");
  engine::LogCapture log;
  StartOn({"Soul_0", "Baker", "KnightSpecial", "Knight"});
  EXPECT_EQ(game->levelNumber, 1);
  EXPECT_EQ(Preferences::GetInt("Level"), 1);
  EXPECT_EQ(soul->skeletonAnimation->SkeletonName(), "Baker");
  EXPECT_TRUE(log.Contains("\"Soul_0\" is a SoulBond level, which is not built yet"));
  levels->NextLevel();  // the special entry after Baker is passed over
  EXPECT_EQ(game->levelNumber, 3);
  EXPECT_EQ(soul->skeletonAnimation->SkeletonName(), "Knight");
  EXPECT_TRUE(log.Contains("\"KnightSpecial\" is a special level, which is not built yet"));
}

}  // namespace
