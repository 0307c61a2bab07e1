/*
 * Checks how configuration values reach their fields from three sources: built-in defaults, a JSON
 * asset and remote settings. Reading JSON overrides just the keys it can use and adds a problem
 * for a value of the wrong kind, while a remote field writes straight into its config object. The
 * dummy service's config follows the same JSON rules.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "ads/core/AdlumenConfig.h"
#include "ads/core/Services/Dummy/DummyMediationServiceConfig.h"

namespace CorvellaGames::AdlumenModule {
namespace {

TEST(AdlumenConfig, ListsItsTwentyFiveRemoteKeys) {
  AdlumenConfig config;
  const auto& fields = config.RemoteFields().Fields();
  ASSERT_EQ(fields.size(), 25u);
  std::set<std::string> keys;
  for (const auto& f : fields) keys.insert(f.key);
  // The set drops repeats, so 25 here means that no two fields share a key.
  EXPECT_EQ(keys.size(), 25u);
  EXPECT_EQ(fields.front().key, "adsEnabled");
  EXPECT_EQ(fields.back().key, "adsTestDevices");
  EXPECT_EQ(fields.back().parser, Kitsmith::RemoteSettingParser::JSON);
  // A remote value lands in the field.
  for (auto& f : config.RemoteFields().Fields())
    if (f.key == "rewardedVideoInterstitialCap") EXPECT_FALSE(f.write(int32_t{45}));
  // The write went through the field list, yet the config's own member changed. A false result
  // from write goes with a value that was taken.
  EXPECT_EQ(config.RewardedVideoInterstitialCap, 45);
  // A JSON field takes its remote value as text and parses it, here into a list of two ids.
  for (auto& f : config.RemoteFields().Fields())
    if (f.key == "adsTestDevices") EXPECT_FALSE(f.write(std::string(R"(["id-1","id-2"])")));
  EXPECT_EQ(config.TestDeviceIds, (std::vector<std::string>{"id-1", "id-2"}));
}

TEST(AdlumenConfig, AssetOverridesDefaultsAndKeepsThemOnWrongKinds) {
  AdlumenConfig config;
  std::vector<std::string> problems;
  config.ReadJson(nlohmann::json::parse(R"({"Enabled": false, "InterstitialShowCap": 30,
      "RewardedVideoEcpmEventThresholds": [5, 10], "MaxEcpmThreshold": "high",
      "MediationService": "Dummy"})"),
                  &problems);
  EXPECT_FALSE(config.Enabled());
  EXPECT_EQ(config.InterstitialShowCap, 30);
  EXPECT_EQ(config.RewardedVideoEcpmEventThresholds, (std::vector<int32_t>{5, 10}));
  // "high" is not a number, so the default of 2500 stays and this becomes the single problem
  // counted below.
  EXPECT_EQ(config.MaxEcpmThreshold, 2500);
  EXPECT_EQ(config.MediationService, "Dummy");
  EXPECT_EQ(problems.size(), 1u);
  // The asset does not mention this setting, so it keeps its default and adds no problem.
  EXPECT_TRUE(config.InternetRequired());
  // Restoring also replaces whole lists, so the asset's 5 and 10 give way to the three defaults.
  config.RestoreDefaults();
  EXPECT_TRUE(config.Enabled());
  EXPECT_EQ(config.InterstitialShowCap, 0);
  EXPECT_EQ(config.RewardedVideoEcpmEventThresholds, (std::vector<int32_t>{100, 500, 1000}));
  EXPECT_EQ(config.MediationService, "Applovin");
  EXPECT_EQ(config.CustomRewardedVideoRevenueEventsToFirebase,
            std::vector<std::string>{"ad_revenue_total"});
  EXPECT_TRUE(config.CustomBannerRevenueEventsToFirebase.empty());
}

TEST(DummyMediationServiceConfig, AssetOverridesDefaults) {
  Services::Dummy::DummyMediationServiceConfig config;
  EXPECT_EQ(config.LoadRewardedVideoDelay, 3);
  EXPECT_TRUE(config.GiveRewardAfterRewardedVideo);
  std::vector<std::string> problems;
  config.ReadJson(
      nlohmann::json::parse(
          R"({"LoadRewardedVideoDelay": 1, "RewardedVideoID": "rv", "GiveRewardAfterRewardedVideo": 3})"),
      &problems);
  EXPECT_EQ(config.LoadRewardedVideoDelay, 1);
  EXPECT_EQ(config.RewardedVideoID(), "rv");
  // The number 3 is not taken as a boolean: the default stays and one problem is recorded, while
  // the two valid keys still apply.
  EXPECT_TRUE(config.GiveRewardAfterRewardedVideo);
  EXPECT_EQ(problems.size(), 1u);
}

}  // namespace
}  // namespace CorvellaGames::AdlumenModule
