/*
 * Plays a two-question soul with scripted input and records what the game hands to its analytics
 * boundary. Two test senders append to one list with a prefix for the back end, so the checks
 * cover the order across Firebase and Adjust as well as the names. The senders have to be set
 * before the game is built and are cleared in TearDown.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/storage/Preferences.h"
#include "game/app/GameAnalytics.h"
#include "game/gameplay/GameLoopFixture.h"

namespace {

using engine::Preferences;
using sjtest::GameLoopFixture;

// The game loop with its own event bindings: what a main level sends through the game's
// analytics boundary to Firebase and Adjust.
class MainLevelAnalyticsTest : public ::testing::Test, public GameLoopFixture {
 protected:
  void SetUp() override {
    GameAnalytics::SetSendersForTests(
        [this](const std::string& name, const std::optional<GameAnalytics::Parameters>&) {
          sent.push_back("firebase:" + name);
        },
        [this](const std::string& name, const std::optional<GameAnalytics::Parameters>&) {
          sent.push_back("adjust:" + name);
        });
    std::string ids = "[{\"id\": \"a\"}, {\"id\": \"b\"}, {\"id\": \"c\"}]";
    data.Write("AdjustEventList/AndroidAdjustEvents.json",
               "{\"levelComplete\": " + ids + ", \"levelFail\": " + ids + ", \"hell\": " + ids +
                   ", \"heaven\": " + ids + ", \"levelStart\": " + ids + ", \"hellSlot\": " + ids +
                   ", \"heavenSlot\": " + ids + "}");
    WriteSoul("Baker", 2);
    WriteSoul("Knight", 1);
    data.WriteOrder({"Baker", "Knight"});
  }
  // The senders capture this, so they must be gone before the fixture is destroyed.
  void TearDown() override { GameAnalytics::SetSendersForTests({}, {}); }
  std::vector<std::string> sent;
};

TEST_F(MainLevelAnalyticsTest, TheVerdictAndTheLevelsEventsAreSentNumberedWithTheRunningLevel) {
  // Leaves the game's own event bindings in use, so events travel through GameAnalytics to the
  // senders.
  recordEvents = false;
  Build();
  game->StartGame();
  Step();
  Tap();
  Answer(0.0f);
  Answer(0.25f);
  Step();
  // A drag to the left gives the hell verdict, hence Baker_Hell below.
  Drag(-300);
  Seconds(0.5);
  EXPECT_EQ(sent, (std::vector<std::string>{
                      "firebase:app_update_" + engine::Application::Version(),
                      "adjust:LEVEL001_VIEW", "firebase:level_start_1", "firebase:answerScroll",
                      "firebase:answerScroll", "firebase:Baker_Hell", "firebase:choseHellHeaven",
                      "adjust:LEVEL001_COMPLETE", "firebase:level_complete_1"}));
  sent.clear();
  levels->NextLevel();
  EXPECT_EQ(sent, (std::vector<std::string>{"adjust:LEVEL002_VIEW", "firebase:level_start_2"}));
  // The stored level counts from zero, so 1 belongs to the event names numbered 2.
  EXPECT_EQ(Preferences::GetInt("Level"), 1);
}

}  // namespace
