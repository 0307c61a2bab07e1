/*
 * Checks how the AppLovin service's settings turn JSON into ad unit id lists, feature flags,
 * defaults and remote fields, with neither SDK nor service started. The first test runs a table of
 * assets through the config; the second follows one config from an empty object to a remote write,
 * then feeds wrongly typed values to another.
 */
#include <gtest/gtest.h>

#include "ads/applovin/ApplovinMediationServiceConfig.h"

namespace applovintest {
namespace {

using CorvellaGames::AdlumenModule::Services::Applovin::ApplovinMediationServiceConfig;
using Ids = std::vector<std::string>;

TEST(ApplovinMediationServiceConfig, AdUnitIdListsTable) {
  // One asset and what it must yield. fastBanner is the expected answer of both UseFastBanner and
  // UseBannerRevenueOptimization; interstitials have a list to compare but no flag.
  struct Case {
    const char* name;
    nlohmann::json asset;
    Ids banner, rewarded, interstitial;
    bool fastBanner, rewardedMulti;
  };
  // A fast id is trimmed and put ahead of the default one: " fb " with "b" gives {"fb", "b"}. When
  // "x " and "x" turn out equal the list has one entry, yet the flags stay true, so they do not
  // follow the list's length. A missing interstitial id gives a list holding one empty string, not
  // an empty list. With the extra features off, fast ids that are set are left out and the flags
  // are false.
  const Case cases[] = {
      {"no fast ids",
       {{"_androidBannerAdUnitID", "b"},
        {"_androidRewardedVideoAdUnitID", "r"},
        {"_androidInterstitialAdUnitID", "i"}},
       {"b"},
       {"r"},
       {"i"},
       false,
       false},
      {"fast ids first",
       {{"_androidBannerAdUnitID", "b"},
        {"androidFastBannerAdUnitId", " fb "},
        {"_androidRewardedVideoAdUnitID", "r"},
        {"_androidFastRewardedVideoAdUnitId", " fr"},
        {"_androidInterstitialAdUnitID", "i"},
        {"_androidFastInterstitialAdUnitId", "fi "}},
       {"fb", "b"},
       {"fr", "r"},
       {"fi", "i"},
       true,
       true},
      {"equal ids make one entry",
       {{"_androidBannerAdUnitID", "x"},
        {"androidFastBannerAdUnitId", "x "},
        {"_androidRewardedVideoAdUnitID", "y"},
        {"_androidFastRewardedVideoAdUnitId", " y"},
        {"_androidInterstitialAdUnitID", "z"},
        {"_androidFastInterstitialAdUnitId", "z"}},
       {"x"},
       {"y"},
       {"z"},
       true,
       true},
      {"blank fast ids are absent",
       {{"_androidBannerAdUnitID", "b"},
        {"androidFastBannerAdUnitId", "  "},
        {"_androidRewardedVideoAdUnitID", "r"},
        {"_androidFastRewardedVideoAdUnitId", "\t"}},
       {"b"},
       {"r"},
       {""},
       false,
       false},
      {"extra features off",
       {{"_enableAndroidExtraBannerFeatures", false},
        {"_enableAndroidExtraRewardedVideoFeatures", false},
        {"_androidBannerAdUnitID", "b"},
        {"androidFastBannerAdUnitId", "fb"},
        {"_androidRewardedVideoAdUnitID", "r"},
        {"_androidFastRewardedVideoAdUnitId", "fr"}},
       {"b"},
       {"r"},
       {""},
       false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new config for each row, so a field that the row's asset omits shows its default and not
    // the value of the row before.
    ApplovinMediationServiceConfig config;
    config.Deserialize(c.asset);
    EXPECT_EQ(config.BannerAdUnitIds(), c.banner);
    EXPECT_EQ(config.RewardedVideoAdUnitIds(), c.rewarded);
    EXPECT_EQ(config.InterstitialAdUnitIds(), c.interstitial);
    EXPECT_EQ(config.UseFastBanner(), c.fastBanner);
    EXPECT_EQ(config.UseBannerRevenueOptimization(), c.fastBanner);
    EXPECT_EQ(config.UseRewardedVideoRevenueOptimization(), c.rewardedMulti);
    EXPECT_FALSE(config.IsChildApp());
  }
}

TEST(ApplovinMediationServiceConfig, DefaultsRemoteKeysAndBadFields) {
  ApplovinMediationServiceConfig config;
  config.Deserialize(nlohmann::json::object());
  EXPECT_EQ(config.BannerPlacement(),
            CorvellaGames::AdlumenModule::Services::Applovin::BannerPosition::BottomCenter);
  EXPECT_FLOAT_EQ(config.FirstRewardedVideoTimeout(), 10);
  EXPECT_FLOAT_EQ(config.RewardedVideoForceSwitchInterval(), 120);
  EXPECT_FLOAT_EQ(config.InterstitialForceSwitchInterval(), 60);
  EXPECT_TRUE(config.MuteAudio);
  EXPECT_FALSE(config.VerboseLogging);
  EXPECT_FLOAT_EQ(config.sdkStartTimeout, 10);

  const auto& fields = config.RemoteFields().Fields();
  EXPECT_EQ(fields.size(), 24u);
  // A set drops duplicates, so 24 keys from 24 fields proves that no two fields share a remote
  // key.
  std::set<std::string> keys;
  for (const auto& f : fields) keys.insert(f.key);
  EXPECT_EQ(keys.size(), 24u);
  EXPECT_TRUE(keys.count("adaptiveBannerEnabled"));
  EXPECT_FALSE(keys.count("_maxSdkKey")) << "the SDK key is not remote";
  // A remote value lands in its field.
  for (auto& f : config.RemoteFields().Fields())
    if (f.key == "androidRewardedVideoForceSwitchInterval") EXPECT_FALSE(f.write(30.0f));
  // write returned false, yet the value is stored: 30 has replaced the default of 120 checked
  // above. The return value is therefore no sign of a lost write.
  EXPECT_FLOAT_EQ(config.RewardedVideoForceSwitchInterval(), 30);

  ApplovinMediationServiceConfig bad;
  // A number where the field needs another type throws out of Deserialize instead of falling back
  // to the default, so whoever calls it has to expect the JSON library's exception.
  EXPECT_THROW(bad.Deserialize({{"androidBannerPlacement", 12}}), nlohmann::json::exception);
  EXPECT_THROW(bad.Deserialize({{"_maxSdkKey", 5}}), nlohmann::json::exception);
}

}  // namespace
}  // namespace applovintest
