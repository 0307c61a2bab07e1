// Every event the game and the ad module can send has an entry in the shipped analytics
// catalogue (data/Config/TracelyConfig.json), so no send falls back to its bare name; the
// level and slot events are counted from the shipped event list and level order, and the
// Adjust level events carry the event list's ids as their Adjust tokens.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/core/AdAction.h"
#include "ads/core/AdlumenConfig.h"
#include "engine/app/Application.h"
#include "framework/core/CGUtility.h"
#include "framework/utilities/SettingsAssets.h"
#include "game/app/AnalyticsHandler.h"
#include "services/analytics/tracely/TracelyConfig.h"
#include "services/analytics/tracely/TracelyUtility.h"

namespace {

using CorvellaGames::AdlumenModule::AdAction;
using CorvellaGames::AdlumenModule::AdlumenConfig;
using CorvellaGames::Kitsmith::CGUtility;
using CorvellaGames::TracelyModule::TracelyConfig;
using CorvellaGames::TracelyModule::TracelyUtility;

// Paths are relative to the data folder of the source tree, so the test checks the files as they
// are in the repository. A file that cannot be opened gives empty text, and parsing that throws,
// so a missing file fails the test instead of passing as an empty list.
nlohmann::json ReadData(const std::string& path) {
  std::ifstream in(std::string(SJ_SOURCE_DIR) + "/data/" + path);
  std::ostringstream text;
  text << in.rdbuf();
  return nlohmann::json::parse(text.str());
}

TEST(AnalyticsCatalogueTest, EveryEventTheGameAndTheAdModuleSendIsInTheShippedCatalogue) {
  // Sets an empty reader before either config is loaded, so that a reader set by another test in
  // the same process does not supply the settings checked here.
  CorvellaGames::Kitsmith::Utilities::SettingsAssets::SetReader({});
  auto config = CGUtility::LoadConfig<TracelyConfig>();
  ASSERT_TRUE(config);
  auto ads = CGUtility::LoadConfig<AdlumenConfig>();
  ASSERT_TRUE(ads);
  const nlohmann::json events = ReadData("AdjustEventList/AndroidAdjustEvents.json");
  // The index operator gives null when "levels" is absent, and null counts as empty. The assertion
  // below therefore catches a missing key as well as an empty list. Without it the Hell and Heaven
  // loops would run zero times and check nothing.
  const nlohmann::json order = ReadData("LevelOrder/LevelOrder.json")["levels"];
  ASSERT_FALSE(order.empty());

  // The two lists stay apart because a Firebase name only has to exist, while an Adjust name also
  // has to carry a token. The set drops names that are added twice.
  std::set<std::string> firebase;
  std::vector<std::pair<std::string, std::string>> adjust;  // name, expected token
  // Both helpers use at() for the list name, so a list renamed or removed in the event file throws
  // instead of counting as zero events.
  auto count = [&](const char* list) { return events.at(list).size(); };
  auto id = [&](const char* list, size_t i) {
    return events.at(list)[i].at("id").get<std::string>();
  };
  char name[64];
  for (size_t i = 0; i < count("levelStart"); ++i) {
    // Adjust names pad the number to three digits and Firebase names do not: i = 0 gives
    // LEVEL001_VIEW and level_start_1. Numbers start at 1 while the list index starts at 0, so
    // entry i holds the token for level i + 1.
    std::snprintf(name, sizeof name, "LEVEL%03zu_VIEW", i + 1);
    adjust.emplace_back(name, id("levelStart", i));
    firebase.insert("level_start_" + std::to_string(i + 1));
  }
  // The length of the levelComplete list decides how many numbered names are expected, including
  // those of the per-level sends below, which have no list of their own here.
  for (size_t i = 0; i < count("levelComplete"); ++i) {
    std::snprintf(name, sizeof name, "LEVEL%03zu_COMPLETE", i + 1);
    adjust.emplace_back(name, id("levelComplete", i));
    const std::string n = std::to_string(i + 1);
    firebase.insert("level_complete_" + n);
    firebase.insert("level_complete_special_" + n);
    // The per-level sends that stop once the event list is played through.
    for (const char* prefix :
         {"GetAngel_", "SkipAngel_", "QuitGame_", "level_start_special_", "level_skip_special_",
          "LieSpecialPunishmentReward_", "ConfessionSpecialPunishmentReward_"})
      firebase.insert(prefix + n);
  }
  for (size_t i = 0; i < count("levelFail"); ++i)
    firebase.insert("level_fail_" + std::to_string(i + 1));
  // These names start with the level's own name from the level order, not with a number. The event
  // list gives the count and the order gives the name, so the loop stops at the shorter of the two
  // and never indexes past the order.
  for (size_t i = 0; i < count("hell") && i < order.size(); ++i)
    firebase.insert(order[i].get<std::string>() + "_Hell");
  for (size_t i = 0; i < count("heaven") && i < order.size(); ++i)
    firebase.insert(order[i].get<std::string>() + "_Heaven");
  for (size_t i = 0; i < count("hellSlot"); ++i)
    firebase.insert("hell_slot_" + std::to_string(i + 1));
  for (size_t i = 0; i < count("heavenSlot"); ++i)
    firebase.insert("heaven_slot_" + std::to_string(i + 1));
  for (const char* fixed : {"ActiveReward",
                            "TutorialStart",
                            "TutorialEnd",
                            "GDPR_PoupUp",
                            "ChooseAngela",
                            "ChooseAngel",
                            "CollectionHellPunishment",
                            "CollectionHeavenReward",
                            "OpenWithNotification",
                            "answerScroll",
                            "choseHellHeaven",
                            "LoadingStart",
                            "LoadingEnd",
                            "reignsEmptied",
                            "reignsFilled",
                            "reignBarFillFirstStackLevelsEnd",
                            "reignBarFillSecondStackLevelsEnd",
                            "reignsGoBackLevelStackEnd",
                            AnalyticsHandler::kClicked,
                            AnalyticsHandler::kShown,
                            AnalyticsHandler::kFailedToLoad,
                            AnalyticsHandler::kFailedToShow,
                            "odeeo_clicked",
                            "odeeo_muted_by_user",
                            "odeeo_impression",
                            "odeeo_shown",
                            "notification_opened"})
    firebase.insert(fixed);
  // The name contains the running version, so raising the application version needs a new
  // app_update entry in the catalogue before this test passes again.
  firebase.insert("app_update_" + engine::Application::Version());

  // The ad module: the rewarded video's loaded and action events, errors, the revenue
  // pipeline's custom events and the threshold events named by the catalogue's own tags.
  firebase.insert("rewarded_loaded");
  // Action names come from the ad module's own function, so a rename there is checked against the
  // catalogue without an edit here.
  firebase.insert(CorvellaGames::AdlumenModule::AnalyticsEventName(AdAction::Shown));
  firebase.insert(CorvellaGames::AdlumenModule::AnalyticsEventName(AdAction::Watched));
  for (const char* fixed : {"ad_error_data", "ad_revenue_duplicate", "ad_format_repurpose"})
    firebase.insert(fixed);
  for (const auto& custom : ads->CustomRewardedVideoRevenueEventsToFirebase)
    firebase.insert(custom);
  // Threshold events are expected under the same name in both lists. The empty token means that no
  // particular id is known, so only the presence of some token is checked later.
  auto both = [&](const std::string& n) {
    firebase.insert(n);
    adjust.emplace_back(n, "");
  };
  // The name is a tag from the catalogue followed by the threshold in the catalogue's number
  // format. A change to a tag, a format or a threshold in the settings therefore changes the names
  // that must exist.
  for (int32_t t : ads->RewardedVideoEcpmEventThresholds)
    both(config->DefaultECPMEventTag +
         TracelyUtility::FormatNumber(int64_t{t}, config->DefaultECPMEventFormatter));
  // Each cumulative threshold stands for two events, one under the revenue tag and one under the
  // count tag, each with its own number format.
  for (int32_t c : ads->RewardedVideoCumulativeRevenueEventThresholds) {
    both(config->DefaultCumulativeRevenueEventTag +
         TracelyUtility::FormatNumber(int64_t{c}, config->DefaultCumulativeRevenueEventFormatter));
    both(config->DefaultCumulativeRevenueCountEventTag +
         TracelyUtility::FormatNumber(int64_t{c},
                                      config->DefaultCumulativeRevenueCountEventFormatter));
  }
  // Impression counts are appended as plain digits, without one of the catalogue's formatters.
  for (int32_t n : ads->AdImpressionCountEventThresholds)
    both(config->DefaultAdImpressionEventTag + std::to_string(n));

  // The checks from here on do not stop the test, so one run lists all the names that are missing.
  for (const std::string& n : firebase)
    EXPECT_TRUE(config->events.count(n)) << n << " is not in the shipped catalogue";
  for (const auto& [n, token] : adjust) {
    auto it = config->events.find(n);
    // A missing name is recorded and skipped, because the token checks below would otherwise read
    // through the end iterator.
    if (it == config->events.end()) {
      ADD_FAILURE() << n << " (Adjust) is not in the shipped catalogue";
      continue;
    }
    EXPECT_FALSE(it->second.adjustToken().empty()) << n;
    if (!token.empty()) EXPECT_EQ(it->second.adjustToken(), token) << n;
  }
}

}  // namespace
