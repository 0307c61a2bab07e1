/*
 * Checks that damaged settings assets produce no value and an error in the log that names the
 * asset's path. Each case supplies a text for one path, captures the log, runs the real loader and
 * then looks at both its result and the log.
 */
#include "framework/utilities/SettingsAssets.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "framework/bridges/AdmostConfig.h"
#include "framework/core/CGUtility.h"
#include "framework/vaulty/Encryptor.h"
#include "support/DamagedSettingsAsset.h"

namespace {

using CorvellaGames::Kitsmith::CGUtility;
using CorvellaGames::Kitsmith::Utilities::SettingsAssets;

using DamagedAsset = sjtest::DamagedSettingsAsset;

TEST(SettingsAssets, ADamagedVaultyConfigIsAnErrorNamingItsPath) {
  // From text that does not parse, through a wrong top-level type, to a passphrase that is
  // missing, of the wrong type or empty: each must be refused.
  for (const char* text : {"{\"cut", "[1, 2]", "{}", "{\"Passphrase\": 5}",
                           "{\"Passphrase\": \"\"}", "\x1b\x01 binary"}) {
    DamagedAsset asset("Config/VaultyConfig", text);
    engine::LogCapture log;
    EXPECT_FALSE(CorvellaGames::VaultyModule::Encryptor::ReadPassphrase()) << text;
    EXPECT_TRUE(log.Contains(engine::LogChannel::Error,
                             "Settings asset \"Config/VaultyConfig\" is invalid: "))
        << text;
  }
  // The counterpart: a valid text at the same path is read, so the refusals above come from the
  // content and not from the setup.
  DamagedAsset good("Config/VaultyConfig", "{\"Passphrase\": \"abc\"}");
  EXPECT_EQ(CorvellaGames::VaultyModule::Encryptor::ReadPassphrase(), "abc");
}

TEST(SettingsAssets, ADamagedAdmostConfigIsAnErrorNamingItsPath) {
  // The bare string is valid JSON, but not the object a config needs.
  for (const char* text :
       {"{\"cut", "[1, 2]", "\"text\"", "\x1b\x01 binary", "{\"AndroidAppId\": 5}"}) {
    DamagedAsset asset("Config/AdmostConfig", text);
    engine::LogCapture log;
    EXPECT_FALSE(CGUtility::LoadConfig<CorvellaGames::Kitsmith::AdmostConfig>()) << text;
    // Matches only up to the path, so the wording after it may differ from case to case.
    EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "Settings asset \"Config/AdmostConfig\""))
        << text;
  }
}

TEST(SettingsAssets, ReportInvalidEscapesThePathAndTheReason) {
  engine::LogCapture log;
  // The control byte 0x1b and the byte 0xff, which never occurs in UTF-8, must appear as readable
  // escapes. The third argument follows the semicolon, and the full stop is added.
  SettingsAssets::ReportInvalid("Config/\x1b", "last read: '\xff'", "instead");
  EXPECT_TRUE(
      log.Contains(engine::LogChannel::Error,
                   "Settings asset \"Config/\\x1b\" is invalid: last read: '\\xff'; instead."));
}

}  // namespace
