// Every settings asset of the presentation services that is there but cannot be used says so
// on the error channel with its path, and the service goes on with its defaults.
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "framework/utilities/SettingsAssets.h"
#include "services/presentation/audio/SonwickSettings.h"
#include "services/presentation/social/SocialManager.h"
#include "support/DamagedSettingsAsset.h"

namespace {

using CorvellaGames::Kitsmith::Utilities::SettingsAssets;

using DamagedAsset = sjtest::DamagedSettingsAsset;

// Covers JSON that is cut off, valid JSON whose top level is not an object, and control bytes that
// are not JSON.
const char* const kDamaged[] = {"{\"cut", "[1, 2]", "\"text\"", "\x1b\x01 binary"};

// Matches only the fixed start of the message, because the reason after the colon differs with the
// damage.
bool ReportedAsInvalid(const engine::LogCapture& log, const std::string& path) {
  return log.Contains(engine::LogChannel::Error, "Settings asset \"" + path + "\" is invalid: ");
}

TEST(DamagedSettingsAssets, SocialConfigFallsBackToTheDefaultStoreHostWithAnError) {
  // Unlike kDamaged, this list includes a well-formed object whose StoreHost has the wrong type,
  // which must be reported too.
  for (const char* text : {"{\"cut", "[1, 2]", "\x1b\x01 binary", "{\"StoreHost\": 5}"}) {
    DamagedAsset asset("Config/SocialConfig", text);
    engine::LogCapture log;
    // Searching backwards from position 0 makes this a prefix test, so the rest of the address may
    // vary.
    EXPECT_EQ(QW::Social::SocialManager::StorePageUrl().rfind("https://play.google.com/", 0), 0u)
        << text;
    EXPECT_TRUE(ReportedAsInvalid(log, "Config/SocialConfig")) << text;
  }
  DamagedAsset fine("Config/SocialConfig", "{}");  // no host given: the default, no error
  // A new capture keeps the errors provoked in the loop out of this check.
  engine::LogCapture log;
  QW::Social::SocialManager::StorePageUrl();
  EXPECT_FALSE(log.Contains(engine::LogChannel::Error, "SocialConfig"));
}

TEST(DamagedSettingsAssets, SonwickSettingsAndTheirMixerAreErrorsNamingTheirPaths) {
  for (const char* text : kDamaged) {
    {
      // The inner block ends this asset and its capture before the mixer case begins, so each
      // check sees only its own message.
      DamagedAsset asset("Config/SonwickSettings", text);
      engine::LogCapture log;
      auto settings = QW::Sonwick::SonwickSettings::Load("Config/SonwickSettings");
      ASSERT_TRUE(settings) << text;
      EXPECT_TRUE(settings->sonwickGroups.empty()) << text;
      EXPECT_TRUE(ReportedAsInvalid(log, "Config/SonwickSettings")) << text;
    }
    DamagedAsset mixer("Audio/BrokenMixer", text);
    engine::LogCapture log;
    // The requested path names a group inside the mixer, but the error must carry the path of the
    // asset alone.
    EXPECT_FALSE(QW::Sonwick::SonwickSettings::ResolveMixerGroup("Audio/BrokenMixer/Master"))
        << text;
    EXPECT_TRUE(ReportedAsInvalid(log, "Audio/BrokenMixer")) << text;
  }
}

}  // namespace
