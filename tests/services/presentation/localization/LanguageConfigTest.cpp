/*
 * Checks how language settings are built from JSON, queried and validated, using assets written
 * inline, so no engine or settings file is needed. Each test gets its object through Config, then
 * either looks at the result directly or calls Validate, which both reports problems and rewrites
 * the table of active locales. Validate can be called repeatedly on one object after its fields
 * are edited.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "services/presentation/localization/LanguageConfig.h"

namespace {

using CorvellaGames::Localization::Scriptables::LanguageConfig;
using nlohmann::json;

// The collected problems are dropped, so the tests judge a bad asset by the object it yields.
std::unique_ptr<LanguageConfig> Config(const json& asset) {
  std::vector<std::string> problems;
  return LanguageConfig::FromJson(asset, &problems);
}

// Having both zh-TW and zh lets the tests tell the two Chinese scripts apart.
const json kLocales = {{{"code", "en"}, {"name", "English"}},
                       {{"code", "zh-TW"}, {"name", "Chinese (Traditional)"}},
                       {{"code", "zh"}, {"name", "Chinese"}},
                       {{"code", "fr"}, {"name", "French"}}};

TEST(LanguageConfig, ConvertsDeviceCodesToOfferedLocales) {
  auto config = Config({{"locales", kLocales},
                        {"ActiveLocaleSettings",
                         {{"English", true},
                          {"Chinese (Traditional)", true},
                          {"Chinese", true},
                          {"French", false}}}});
  struct Case {
    const char* device;
    bool found;
    const char* code;
  };
  // zh-CN has no entry of its own and ends at zh. French is configured but inactive, and "EN"
  // fails because case matters. A failed conversion still returns the default en, so only the flag
  // tells it from a real match.
  const Case cases[] = {{"en", true, "en"},    {"zh-hant", true, "zh-TW"}, {"zh-hans", true, "zh"},
                        {"zh-CN", true, "zh"}, {"fr", false, "en"},        {"EN", false, "en"},
                        {"", false, "en"}};
  for (const Case& c : cases) {
    auto [found, code] = config->TryConvertLanguageCode(c.device);
    EXPECT_EQ(found, c.found) << c.device;
    EXPECT_EQ(code, c.code) << c.device;
  }
}

TEST(LanguageConfig, AMalformedAssetKeepsDefaultsInsteadOfFailing) {
  // The wrong shapes sit at different depths: the whole asset, the locale list, the entries in
  // that list, and single values.
  for (const json& asset : {json::array(), json{{"locales", 5}}, json{{"locales", {7, "x"}}},
                            json{{"DefaultLanguageCode", 3}, {"SpecialFonts", "none"}}}) {
    auto config = Config(asset);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->DefaultLanguageCode, "en");
    EXPECT_TRUE(config->ActiveLocales().empty());
  }
}

TEST(LanguageConfig, ValidationReportsFontProblemsAndRebuildsTheActiveTable) {
  engine::LogCapture log;
  // French appears under two codes, one name is empty, "Gone" has no locale, and English has no
  // active setting although en is the default.
  auto config = Config({{"locales",
                         {{{"code", "en"}, {"name", "English"}},
                          {{"code", "fr"}, {"name", "French"}},
                          {{"code", "fr2"}, {"name", "French"}},
                          {{"code", "xx"}, {"name", ""}}}},
                        {"ActiveLocaleSettings", {{"French", true}, {"Gone", true}}},
                        {"SpecialFonts", {{"en", {{"FontAsset", "a.ttf"}}}}}});
  config->Validate();
  // The single font entry breaks three rules at once, and each problem gets its own line without a
  // trailing newline.
  EXPECT_EQ(config->validationError,
            "SpecialFont Key 'en' is not present in ActiveLocale Keys\n"
            "SpecialFont Key 'en' is the same as the Default Language.\n"
            "NullReferenceException: 'en' input has null font data.");
  config->SpecialFonts.clear();
  config->Validate();
  EXPECT_EQ(config->validationError, "");
  // The error text starts afresh on each run. In the table, English was added as the default
  // language, French is kept once, and "Gone" and the empty name have disappeared.
  EXPECT_EQ(config->ActiveLocaleSettings,
            (std::vector<std::pair<std::string, bool>>{{"English", true}, {"French", true}}));
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "French has already been added"));
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "Locales contain null element"));
  EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "Default Language Set to Active."));
  // No locale has the code de, so validation reports the missing default.
  config->DefaultLanguageCode = "de";
  config->Validate();
  EXPECT_EQ(config->validationError, "Default Language Does Not Exist!");
}

}  // namespace
