/*
 * Checks how a dispatcher turns in-game event names into messages for two analytics senders. The
 * fixture swaps both senders for recorders that append to one shared list, so an expectation
 * covers the text of the messages and their order across the two services. Send sets the level,
 * dispatches one name and returns what went out. The dispatcher also keeps state in the engine
 * preferences (last completed level, loop count, a silence flag), so the order of calls inside a
 * test matters.
 */
#include "game/app/GameEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/storage/Preferences.h"
#include "game/app/GameAnalytics.h"
#include "support/TestEngine.h"

namespace {

class GameEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameAnalytics::SetSendersForTests(
        [this](const std::string& name, const std::optional<GameAnalytics::Parameters>& p) {
          sent.push_back("firebase:" + name);
          // Parameters are kept for the firebase sender alone, and just when the call has some, so
          // indexes here do not line up with those in the list of sent names.
          if (p) parameters.push_back(*p);
        },
        [this](const std::string& name, const std::optional<GameAnalytics::Parameters>&) {
          sent.push_back("adjust:" + name);
        });
    dispatcher.levels.clear();
    for (int i = 0; i < 200; ++i) dispatcher.levels.push_back("Soul" + std::to_string(i));
    dispatcher.eventIDList = Lists(50);
  }
  // The recorders capture this fixture, so they must be dropped before it is destroyed.
  void TearDown() override { GameAnalytics::SetSendersForTests({}, {}); }

  // Default-made ids are enough: the dispatcher is tested on the length of each list, and the
  // expected names are built from level numbers.
  static EventIDList Lists(size_t length) {
    EventIDList list;
    std::vector<LevelIDs> ids(length);
    list.levelComplete = list.levelFail = list.hell = list.heaven = list.levelStart = ids;
    list.hellSlot = list.heavenSlot = ids;
    return list;
  }
  // The level is a zero-based index, while most messages carry the index plus one. The parameter
  // list is not cleared here and grows over the whole test.
  std::vector<std::string> Send(int level, const std::string& name) {
    sent.clear();
    dispatcher.levelNumber = level;
    dispatcher.SendEvent(name);
    return sent;
  }

  // Declared first so that the engine outlives the dispatcher, which reads and writes preferences.
  sjtest::TestEngine engine_;
  GameEventDispatcher dispatcher;
  std::vector<std::string> sent;
  std::vector<GameAnalytics::Parameters> parameters;
};

using Sent = std::vector<std::string>;

TEST_F(GameEventsTest, EventsAreNumberedWithTheRunningLevel) {
  // Index 120 has to lie inside the lists; the 50 entries from SetUp would not reach it.
  dispatcher.eventIDList = Lists(150);
  // Index 9 becomes level 10: padded to three digits for adjust, plain for firebase.
  EXPECT_EQ(Send(9, "LevelStart"), (Sent{"adjust:LEVEL010_VIEW", "firebase:level_start_10"}));
  EXPECT_EQ(Send(120, "LevelStart"), (Sent{"adjust:LEVEL121_VIEW", "firebase:level_start_121"}));
  const std::vector<std::pair<std::string, Sent>> table = {
      {"LevelComplete", {"adjust:LEVEL006_COMPLETE", "firebase:level_complete_6"}},
      {"LevelFail", {"firebase:level_fail_6"}},
      {"Hell", {"firebase:Soul5_Hell"}},
      {"Heaven", {"firebase:Soul5_Heaven"}},
      {"ActiveReward", {"firebase:ActiveReward"}},
      {"GetAngel", {"firebase:GetAngel_6"}},
      {"SkipAngel", {"firebase:SkipAngel_6"}},
      {"QuitGame", {"firebase:QuitGame_6"}},
      {"SpecialStart", {"firebase:level_start_special_6"}},
      {"SpecialSkip", {"firebase:level_skip_special_6"}},
      {"LieSpecialPunishment", {"firebase:LieSpecialPunishmentReward_6"}},
      {"ConfessionSpecialPunishment", {"firebase:ConfessionSpecialPunishmentReward_6"}},
      {"TutorialStart", {"firebase:TutorialStart"}},
      {"GDPR_PoupUp", {"firebase:GDPR_PoupUp"}},
      {"OpenWithNotification", {"firebase:OpenWithNotification"}},
      {"NoSuchEvent", {}},
  };
  // Index 5 gives 6 in the numbered names, but Hell and Heaven take the level's own name at index
  // 5, hence Soul5.
  for (const auto& [name, expected] : table) EXPECT_EQ(Send(5, name), expected) << name;
  ASSERT_FALSE(parameters.empty());
  EXPECT_EQ(*parameters.back().Find("Level"),
            CorvellaGames::Kitsmith::Analytics::AnalyticsValue(int32_t(6)));
}

TEST_F(GameEventsTest, CompletionIsSentOncePerLevelIndex) {
  EXPECT_EQ(Send(3, "LevelComplete").size(), 2u);
  EXPECT_TRUE(Send(3, "LevelComplete").empty());
  // The special level shares the completion guard with the normal one, so index 3 counts as done
  // for both.
  EXPECT_TRUE(Send(3, "SpecialComplete").empty());
  EXPECT_TRUE(Send(3, "LevelStart").empty());  // held back for the last completed level
  // The raw index is stored, not the number 4 that the messages show.
  EXPECT_EQ(engine::Preferences::GetInt("LastEventLevelNumber"), 3);
  EXPECT_EQ(Send(4, "SpecialComplete"), (Sent{"firebase:level_complete_special_5"}));
  EXPECT_EQ(Send(5, "LevelStart").size(), 2u);
}

TEST_F(GameEventsTest, PastTheEventListTheDispatcherFallsSilentForGood) {
  engine::LogCapture log;
  EXPECT_EQ(Send(49, "LevelComplete"),
            (Sent{"adjust:LEVEL050_COMPLETE", "firebase:level_complete_50"}));
  EXPECT_EQ(engine::Preferences::GetInt("AdjustLoop"), 0);
  // Index 49 was the last of 50 entries; index 50 is the first outside, and reaching it sets the
  // flag.
  EXPECT_TRUE(Send(50, "LevelStart").empty());
  EXPECT_EQ(engine::Preferences::GetInt("AdjustLoop"), 1);
  EXPECT_TRUE(log.Contains("Level Number is  50  Levelorder length is 200  EventIDlist is 50"));
  // Index 10 is well inside the lists, so it is the stored flag that blocks this event.
  EXPECT_TRUE(Send(10, "GetAngel").empty());
  EXPECT_EQ(engine::Preferences::GetInt("Level"), 10);  // still stored at every call
  // The direct senders go on.
  sent.clear();
  CustomEvents::AnswerScroll(60, 2, 7);
  CustomEvents::ChoseHellHeaven(60, true);
  dispatcher.SendSlotEvent("HellSlot", 3);
  EXPECT_EQ(sent,
            (Sent{"firebase:answerScroll", "firebase:choseHellHeaven", "firebase:hell_slot_3"}));
  // Question 2 is reported as 3, counted from one like the levels. Being entry 0 also shows that
  // the completion sent above carried no parameters.
  EXPECT_EQ(*parameters[0].Find("question"),
            CorvellaGames::Kitsmith::Analytics::AnalyticsValue(int32_t(3)));
  // The flag travels as text, not as a boolean value.
  EXPECT_EQ(*parameters[1].Find("answer"),
            CorvellaGames::Kitsmith::Analytics::AnalyticsValue(std::string("True")));
}

TEST_F(GameEventsTest, BoundsOfEachKindAndTheLevelLoop) {
  dispatcher.eventIDList.hell.resize(2);
  // Index 2 is outside a list of two and the event is dropped. The next call still sends, so one
  // short list does not bring the lasting silence.
  EXPECT_TRUE(Send(2, "Hell").empty());
  EXPECT_EQ(Send(1, "Hell").size(), 1u);
  dispatcher.levels.resize(4);
  EXPECT_TRUE(Send(4, "LevelFail").empty());  // past the level order
  engine::Preferences::SetInt("LevelLoop", 2);
  EXPECT_EQ(Send(1, "LevelFail"), (Sent{"firebase:level_fail_10"}));  // 1 + 2 * 4 + 1
  dispatcher.eventIDList.hellSlot.resize(2);
  sent.clear();
  // Slot 3 is outside the shortened hell list but inside the heaven list of 50, and an unknown
  // slot name sends nothing.
  dispatcher.SendSlotEvent("HellSlot", 3);
  dispatcher.SendSlotEvent("HeavenSlot", 3);
  dispatcher.SendSlotEvent("OtherSlot", 1);
  EXPECT_EQ(sent, (Sent{"firebase:heaven_slot_3"}));
}

TEST_F(GameEventsTest, LevelZeroReloadsTheLevelOrderFirst) {
  int reloads = 0;
  dispatcher.reloadLevelOrder = [&] { ++reloads; };
  Send(0, "QuitGame");
  Send(1, "QuitGame");
  EXPECT_EQ(reloads, 1);
}

}  // namespace
