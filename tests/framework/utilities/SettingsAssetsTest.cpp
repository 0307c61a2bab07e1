#include "framework/utilities/SettingsAssets.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "framework/bridges/AdmostConfig.h"
#include "framework/core/CGUtility.h"
#include "framework/vaulty/Encryptor.h"

namespace {

using CorvellaGames::Kitsmith::CGUtility;
using CorvellaGames::Kitsmith::Utilities::SettingsAssets;

// Serves one asset with the given text; every other asset is absent.
class DamagedAsset {
 public:
  DamagedAsset(std::string path, std::string text)
      : previous_(
            SettingsAssets::SetReader([path = std::move(path), text = std::move(text)](
                                          std::string_view asked) -> std::optional<std::string> {
              if (asked == path) return text;
              return std::nullopt;
            })) {}
  ~DamagedAsset() { SettingsAssets::SetReader(previous_); }

 private:
  SettingsAssets::Reader previous_;
};

TEST(SettingsAssets, ADamagedVaultyConfigIsAnErrorNamingItsPath) {
  for (const char* text : {"{\"cut", "[1, 2]", "{}", "{\"Passphrase\": 5}",
                           "{\"Passphrase\": \"\"}", "\x1b\x01 binary"}) {
    DamagedAsset asset("Config/VaultyConfig", text);
    engine::LogCapture log;
    EXPECT_FALSE(CorvellaGames::VaultyModule::Encryptor::ReadPassphrase()) << text;
    EXPECT_TRUE(log.Contains(engine::LogChannel::Error,
                             "Settings asset \"Config/VaultyConfig\" is invalid: "))
        << text;
  }
  DamagedAsset good("Config/VaultyConfig", "{\"Passphrase\": \"abc\"}");
  EXPECT_EQ(CorvellaGames::VaultyModule::Encryptor::ReadPassphrase(), "abc");
}

TEST(SettingsAssets, ADamagedAdmostConfigIsAnErrorNamingItsPath) {
  for (const char* text :
       {"{\"cut", "[1, 2]", "\"text\"", "\x1b\x01 binary", "{\"AndroidAppId\": 5}"}) {
    DamagedAsset asset("Config/AdmostConfig", text);
    engine::LogCapture log;
    EXPECT_FALSE(CGUtility::LoadConfig<CorvellaGames::Kitsmith::AdmostConfig>()) << text;
    EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "Settings asset \"Config/AdmostConfig\""))
        << text;
  }
}

TEST(SettingsAssets, ReportInvalidEscapesThePathAndTheReason) {
  engine::LogCapture log;
  SettingsAssets::ReportInvalid("Config/\x1b", "last read: '\xff'", "instead");
  EXPECT_TRUE(
      log.Contains(engine::LogChannel::Error,
                   "Settings asset \"Config/\\x1b\" is invalid: last read: '\\xff'; instead."));
}

}  // namespace
