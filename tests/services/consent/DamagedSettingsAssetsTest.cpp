// Every settings asset of the consent services that is there but cannot be used says so on the
// error channel with its path, and the service goes on with its defaults.
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "framework/core/CGUtility.h"
#include "framework/utilities/SettingsAssets.h"
#include "services/consent/privacy/TermsAndPrivacy.h"
#include "services/consent/usercentrics/UsercentricsDataUsageConsentServiceConfig.h"
#include "support/DamagedSettingsAsset.h"

namespace {

using CorvellaGames::Kitsmith::CGUtility;
using CorvellaGames::Kitsmith::Utilities::SettingsAssets;

using DamagedAsset = sjtest::DamagedSettingsAsset;

// The fallback covers the whole config. In the last text documentHost is fine and only
// contactEmail has the wrong type, yet both must come back as defaults: a damaged asset is not
// applied by halves.
TEST(DamagedSettingsAssets, TermsAndPrivacyConfigFallsBackToItsDefaultsWithAnError) {
  const auto defaults = CustomUtility::TermsAndPrivacyConfig();
  // Cut-off JSON, an array instead of an object, raw bytes, and members of the wrong type.
  for (const char* text : {"{\"cut", "[1, 2]", "\x1b\x01 binary", "{\"documentHost\": 5}",
                           "{\"documentHost\": \"https://x\", \"contactEmail\": []}"}) {
    // Must be in place before Load. Asset and log are made anew for each text, so an error left by
    // an earlier text cannot satisfy the check.
    DamagedAsset asset("Config/TermsAndPrivacyConfig", text);
    engine::LogCapture log;
    const auto config = CustomUtility::TermsAndPrivacyConfig::Load();
    EXPECT_EQ(config.documentHost, defaults.documentHost) << text;
    EXPECT_EQ(config.contactEmail, defaults.contactEmail) << text;
    EXPECT_TRUE(log.Contains(engine::LogChannel::Error,
                             "Settings asset \"Config/TermsAndPrivacyConfig\" is invalid: "))
        << text;
  }
}

// Only the error line is checked here; the loaded config is dropped.
TEST(DamagedSettingsAssets, TheConsentServicesConfigIsAnErrorNamingItsPath) {
  using Config = CorvellaGames::DataUsageConsent::UsercentricsDataUsageConsentServiceConfig;
  const std::string path = "Config/UsercentricsDataUsageConsentServiceConfig";
  // The last two texts are damaged one and two levels down.
  for (const char* text : {"{\"cut", "[1, 2]", "\x1b\x01 binary", "{\"settingsIdAndroid\": 5}",
                           "{\"Options\": 5}", "{\"Options\": {\"android\": []}}"}) {
    DamagedAsset asset(path, text);
    engine::LogCapture log;
    CGUtility::LoadConfig<Config>();
    EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "Settings asset \"" + path + "\"")) << text;
  }
}

}  // namespace
