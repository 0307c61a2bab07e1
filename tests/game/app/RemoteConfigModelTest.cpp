/*
 * Checks the two remote-config objects that the game reads through one static model. Their values
 * come in layers: defaults in the code, then a JSON asset for each object, then remote values
 * written through a table of keyed fields. The fixture swaps the asset reader for an in-memory map
 * and notes each path read, so tests can see when loading happens. The model is shared by the
 * whole process and loads once, so it is reset around each test, and a reader must be set before
 * the first getter call.
 */
#include "game/app/RemoteConfigModel.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/Log.h"
#include "framework/core/RemoteSettingsGate.h"
#include "framework/utilities/SettingsAssets.h"

namespace {

using CorvellaGames::Kitsmith::RemoteField;
using CorvellaGames::Kitsmith::RemoteValue;
using CorvellaGames::Kitsmith::Utilities::SettingsAssets;
using RemoteConfig::RemoteConfigModel;

class RemoteConfigModelTest : public ::testing::Test {
 protected:
  void SetUp() override { RemoteConfigModel::ResetForTests(); }
  void TearDown() override {
    // An empty reader brings back the normal asset reading, which the test of the shipped assets
    // relies on. It also drops the lambda that points to this fixture.
    SettingsAssets::SetReader({});
    RemoteConfigModel::ResetForTests();
  }
  void UseAssets(std::map<std::string, std::string> assets) {
    reads_.clear();
    // The map is captured by value because the reader is called after this method has returned.
    SettingsAssets::SetReader([this, assets](std::string_view path) -> std::optional<std::string> {
      reads_.push_back(std::string(path));
      auto it = assets.find(std::string(path));
      if (it == assets.end()) return std::nullopt;
      return it->second;
    });
  }
  // Compares the whole key, case and blanks included. The pointer leads into the asset's own
  // table, so a write through it changes the asset.
  static RemoteField* Field(CorvellaGames::Kitsmith::IRemoteSettingsAsset& asset,
                            const std::string& key) {
    for (RemoteField& f : asset.RemoteFields().Fields())
      if (f.key == key) return &f;
    return nullptr;
  }
  std::vector<std::string> reads_;
};

TEST_F(RemoteConfigModelTest, EveryKeyWithItsDefault) {
  // Empty objects load without error and override nothing, so what is read below are the defaults
  // in the code.
  UseAssets({{"Config/AdmostRemoteConfig", "{}"}, {"Config/FirebaseRemoteConfig", "{}"}});
  AdmostRemoteConfig& admost = *RemoteConfigModel::AdmostData();
  // The table is compared by position, so order counts as well as key, value type and default.
  const std::vector<std::pair<std::string, RemoteValue>> admostKeys = {
      {"audioAdsShowLevelIndexes", "2,5"},
      {"audiomobEnabledFinal", true},
      {"heavenHellRemoved", false},
      {"heavenHellFirstOrderEnabled", false},
      {"reignsEnabled", false},
      {"reignsMaxFill", int32_t(20)},
      {"reignsFirstLevel ", int32_t(2)},
      {"odeeoEnabled", false},
      {"odeeoShowLevelIndexes", "2,5"}};
  // Has to stop the test on a mismatch, because the loop indexes both lists by the same position.
  ASSERT_EQ(admost.RemoteFields().Size(), admostKeys.size());
  for (size_t i = 0; i < admostKeys.size(); ++i) {
    const RemoteField& f = admost.RemoteFields().Fields()[i];
    EXPECT_EQ(f.key, admostKeys[i].first);
    EXPECT_EQ(f.read(), admostKeys[i].second) << f.key;
    EXPECT_FALSE(f.useAsDefault);
  }
  FirebaseRemoteConfig& firebase = *RemoteConfigModel::FirebaseData();
  const std::vector<std::string> firebaseKeys = {
      "CrossPromo_Enabled", "CrossPromo_Games", "MiniLevelProgress", "OpenCollection",
      "DailyTask",          "ShopData",         "TutorialLevel",     "NotificationLocalization"};
  ASSERT_EQ(firebase.RemoteFields().Size(), firebaseKeys.size());
  for (size_t i = 0; i < firebaseKeys.size(); ++i) {
    const RemoteField& f = firebase.RemoteFields().Fields()[i];
    EXPECT_EQ(f.key, firebaseKeys[i]);
    // The first key is a plain boolean; the other seven carry structured data as JSON text and
    // need the parser.
    EXPECT_EQ(f.parser, i == 0 ? CorvellaGames::Kitsmith::RemoteSettingParser::None
                               : CorvellaGames::Kitsmith::RemoteSettingParser::JSON);
  }
  EXPECT_TRUE(firebase.CrossPromo_Enabled);
  // This count is a value of its own and not the length of the list, which holds three games.
  EXPECT_EQ(firebase.CrossPromo_Games.IncludedGamesCount, 2);
  ASSERT_EQ(firebase.CrossPromo_Games.Games.size(), 3u);
  EXPECT_EQ(firebase.CrossPromo_Games.Games[1].Name, "Kestrelle");
  EXPECT_TRUE(firebase.CrossPromo_Games.Games[0].LargeImages.empty());
  EXPECT_EQ(firebase.CrossPromo_Games.Games[2].SmallImages[2].Name, "Tolv1_Small_03.png");
  EXPECT_EQ(firebase.CrossPromo_Games.Row[1].GameIndex, 2);
  EXPECT_EQ(firebase.MiniLevelData.miniLevelStartOrder.back().levelName, "WhichOne");
  EXPECT_EQ(firebase.MiniLevelData.miniLevelStartOrder.back().startLevelNumber, 29);
  EXPECT_EQ(firebase.OpenCollection.order[1].hellHeaven, "Hell");
  EXPECT_EQ(firebase.Categories.categories[2].reward, 500);
  EXPECT_EQ(firebase.Categories.categories[1].tasks[4].goal, 10);
  EXPECT_EQ(firebase.AngelShopItemData.categories[1].items.size(), 10u);
  EXPECT_EQ(firebase.AngelShopItemData.categories[2].items[1], "Azrail");
  EXPECT_EQ(firebase.TutorialLevel.levelNumber, 3);
  EXPECT_EQ(firebase.NotificationLocalization.NotificationE.id, 5);
  EXPECT_EQ(firebase.NotificationLocalization.NotificationE.dayOfWeek, 1);
  // Looks for a backslash followed by the letter n, two characters, not for a real line break.
  EXPECT_NE(firebase.NotificationLocalization.NotificationA.body.find("\\n"), std::string::npos);
}

TEST_F(RemoteConfigModelTest, EitherGetterLoadsBothOnce) {
  // Assets name the value by its member, ReignsMaxFill, while the remote key is reignsMaxFill with
  // a small first letter.
  UseAssets({{"Config/AdmostRemoteConfig", R"({"ReignsMaxFill": 30})"},
             {"Config/FirebaseRemoteConfig", R"({"CrossPromo_Enabled": false})"}});
  FirebaseRemoteConfig* firebase = RemoteConfigModel::FirebaseData();
  EXPECT_TRUE(RemoteConfigModel::Loaded());
  // One call to either getter reads both assets. The count stays at two after the later calls, and
  // the pointer stays the same, so callers may keep it.
  EXPECT_EQ(reads_.size(), 2u);
  EXPECT_EQ(RemoteConfigModel::AdmostData()->ReignsMaxFill, 30);  // the asset's value
  EXPECT_FALSE(firebase->CrossPromo_Enabled);
  EXPECT_EQ(RemoteConfigModel::FirebaseData(), firebase);
  EXPECT_EQ(reads_.size(), 2u);
}

TEST_F(RemoteConfigModelTest, RemoteValuesReachTheFieldsByTheirExactKeys) {
  UseAssets({{"Config/AdmostRemoteConfig", "{}"}, {"Config/FirebaseRemoteConfig", "{}"}});
  AdmostRemoteConfig& admost = *RemoteConfigModel::AdmostData();
  EXPECT_EQ(Field(admost, "reignsFirstLevel"), nullptr);  // the key has a trailing blank
  ASSERT_NE(Field(admost, "reignsFirstLevel "), nullptr);
  // The result of a write is false when the value was taken and true when it failed, the reverse
  // of a success flag.
  EXPECT_FALSE(Field(admost, "reignsFirstLevel ")->write(RemoteValue(int32_t(7))));
  EXPECT_EQ(admost.ReignsFirstLevel, 7);

  FirebaseRemoteConfig& firebase = *RemoteConfigModel::FirebaseData();
  RemoteField* daily = Field(firebase, "DailyTask");
  ASSERT_NE(daily, nullptr);
  EXPECT_FALSE(daily->write(RemoteValue(std::string(
      R"({"categories":[{"category":4,"tasks":[{"type":"PlayLevel","goal":2}],"reward":9}]})"))));
  // The remote list replaces the default one instead of being merged: several categories become
  // one. The task had no progress in the text and ends up with 0.
  ASSERT_EQ(firebase.Categories.categories.size(), 1u);
  EXPECT_EQ(firebase.Categories.categories[0].tasks[0].progress, 0);
  EXPECT_EQ(firebase.Categories.categories[0].tasks[0].goal, 2);
  RemoteField* progress = Field(firebase, "MiniLevelProgress");
  ASSERT_NE(progress, nullptr);
  EXPECT_FALSE(progress->write(RemoteValue(
      std::string(R"({"miniLevelStartOrder":[{"levelName":"Lie","startLevelNumber":6}]})"))));
  ASSERT_EQ(firebase.MiniLevelData.miniLevelStartOrder.size(), 1u);
  EXPECT_EQ(firebase.MiniLevelData.miniLevelStartOrder[0].startLevelNumber, 6);
  // Reading a structured field turns the current data back into JSON text, so a written value can
  // be found in it.
  EXPECT_NE(progress->read().Get<std::string>().value_or("").find("\"Lie\""), std::string::npos);
  // A damaged remote text leaves the field as it was.
  EXPECT_TRUE(daily->write(RemoteValue(std::string("{not json"))));
  // Still the 9 from the write above, so a failed parse neither clears the field nor returns it to
  // its default.
  EXPECT_EQ(firebase.Categories.categories[0].reward, 9);
}

TEST_F(RemoteConfigModelTest, MissingAssetsGiveTheDefaultsWithAnError) {
  UseAssets({});
  // The capture must exist before the first getter, since loading and its errors happen just once.
  engine::LogCapture log;
  // A missing asset still gives a usable object filled with defaults; the failure shows in the log
  // alone.
  ASSERT_NE(RemoteConfigModel::AdmostData(), nullptr);
  EXPECT_EQ(RemoteConfigModel::AdmostData()->OdeeoShowLevelIndexes, "2,5");
  EXPECT_EQ(RemoteConfigModel::FirebaseData()->TutorialLevel.levelNumber, 3);
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "Config/FirebaseRemoteConfig"));
}

TEST_F(RemoteConfigModelTest, ShippedAssetsLoadWithoutErrors) {
  engine::LogCapture log;
  // No reader is set here, so this call loads the real asset files.
  EXPECT_TRUE(RemoteConfigModel::FirebaseData()->CrossPromo_Enabled);
  EXPECT_EQ(RemoteConfigModel::AdmostData()->ReignsMaxFill, 20);
  EXPECT_FALSE(log.Contains(engine::LogChannel::Error, "Config/"));
}

TEST_F(RemoteConfigModelTest, AssetsAreFoundByTheRemoteSettingsModuleByName) {
  UseAssets({{"Config/AdmostRemoteConfig", "{}"}, {"Config/FirebaseRemoteConfig", "{}"}});
  RemoteConfigModel::RegisterAssets();
  using CorvellaGames::Kitsmith::RemoteSettingsGate;
  // The gate must hand out the very object the game reads; a copy would take remote values that
  // the game never sees.
  EXPECT_EQ(RemoteSettingsGate::FindAsset("AdmostRemoteConfig"), RemoteConfigModel::AdmostData());
  EXPECT_EQ(RemoteSettingsGate::FindAsset("FirebaseRemoteConfig"),
            RemoteConfigModel::FirebaseData());
}

}  // namespace
