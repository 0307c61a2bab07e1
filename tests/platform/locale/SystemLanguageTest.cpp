/*
 * Checks how a language is derived from locale names and which source wins when several are set.
 * The first test maps literal names through FromLocaleName and Code. The second layers the process
 * environment, the command line and an explicit override, asking Current after each change. All
 * three sources are process-wide, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/Application.h"
#include "platform/locale/SystemLanguage.h"

namespace {

using platform::locale::DeviceLanguage;
using platform::locale::SystemLanguage;

TEST(SystemLanguage, ReadsTheLanguageFromPosixAndBcp47LocaleNames) {
  struct Case {
    const char* locale;
    DeviceLanguage language;
    const char* code;
  };
  // Region decides only where the script is not named: zh_TW becomes "zh-hant" and zh_CN
  // "zh-hans", while a bare zh stays "zh". The old code iw yields "he".
  const Case cases[] = {
      {"en_US.UTF-8", DeviceLanguage::English, "en"},
      {"ar_EG.UTF-8", DeviceLanguage::Arabic, "ar"},
      {"zh_TW.UTF-8", DeviceLanguage::ChineseTraditional, "zh-hant"},
      {"zh-Hant-HK", DeviceLanguage::ChineseTraditional, "zh-hant"},
      {"zh_CN", DeviceLanguage::ChineseSimplified, "zh-hans"},
      {"zh", DeviceLanguage::Chinese, "zh"},
      {"sr_RS.UTF-8@latin", DeviceLanguage::SerboCroatian, "sh"},
      {"pt-BR", DeviceLanguage::Portuguese, "pt"},
      {"iw_IL", DeviceLanguage::Hebrew, "he"},
      {"C", DeviceLanguage::Unknown, ""},
      {"POSIX", DeviceLanguage::Unknown, ""},
      {"", DeviceLanguage::Unknown, ""},
      {"xx_YY", DeviceLanguage::Unknown, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SystemLanguage::FromLocaleName(c.locale), c.language) << c.locale;
    EXPECT_EQ(SystemLanguage::Code(SystemLanguage::FromLocaleName(c.locale)), c.code) << c.locale;
  }
}

TEST(SystemLanguage, FollowsLcAllBeforeLangAndTheOverrideBeforeBoth) {
  setenv("LANG", "de_DE.UTF-8", 1);
  setenv("LC_ALL", "fr_FR.UTF-8", 1);
  EXPECT_EQ(SystemLanguage::Current(), DeviceLanguage::French);
  unsetenv("LC_ALL");
  // LC_MESSAGES is cleared too, so that a value inherited from the shell cannot decide instead of
  // LANG.
  unsetenv("LC_MESSAGES");
  EXPECT_EQ(SystemLanguage::Current(), DeviceLanguage::German);
  engine::Application::SetArguments(
      engine::CommandLine(std::vector<std::string>{"--language", "zh-TW"}));
  EXPECT_EQ(SystemLanguage::Current(), DeviceLanguage::ChineseTraditional);
  SystemLanguage::SetOverride(DeviceLanguage::Arabic);
  EXPECT_EQ(SystemLanguage::Current(), DeviceLanguage::Arabic);
  // Both upper layers are removed; German again shows that LANG was only covered, not replaced.
  engine::Application::SetArguments(engine::CommandLine());
  SystemLanguage::SetOverride(std::nullopt);
  EXPECT_EQ(SystemLanguage::Current(), DeviceLanguage::German);
}

}  // namespace
