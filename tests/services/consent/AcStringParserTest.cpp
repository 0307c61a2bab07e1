#include "services/consent/AcStringParser.h"

#include <gtest/gtest.h>

namespace {

using CorvellaGames::DataUsageConsent::AcStringParser;

struct Case {
  const char* text;
  bool ok;
  std::vector<uint64_t> atpIds;
  std::vector<std::string> disclosedNotConsented;
};

TEST(AcStringParser, ReadsConsentedAndDisclosedIdsOrRejectsTheString) {
  const Case cases[] = {
      {"2~1.35.41~dv.9.21", true, {1, 35, 41}, {"9", "21"}},
      {"2~dv.9.21", true, {}, {"9", "21"}},  // two parts: only disclosed ids
      {"2~1.35", true, {}, {}},              // two parts without "dv."
      {"2~1.1.35.x.-4.99999999999999999999~dv.",
       true,
       {1, 35},
       {""}},  // duplicates and non-numbers skipped
      {"2~~dv.1.35", true, {}, {"1", "35"}},
      {"2~1.35~xx.35.7", true, {1, 35}, {"7"}},  // prefix taken whatever it is
      {"2", false, {}, {}},                      // one part
      {"2~1~dv.3~4", false, {}, {}},             // four parts
      {"2~1.35~", false, {}, {}},                // third part too short for "dv."
      {"2~1.35~dv", false, {}, {}},
      {"", false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto result = AcStringParser::Parse(c.text);
    EXPECT_EQ(result.ok, c.ok);
    if (!c.ok) {
      EXPECT_EQ(result.error, std::string(c.text).empty() ? "ACString is null or empty"
                                                          : AcStringParser::kFormatError);
      continue;
    }
    EXPECT_EQ(result.version, "2");
    EXPECT_EQ(result.atpIds, c.atpIds);
    EXPECT_EQ(result.DisclosedNotConsented(), c.disclosedNotConsented);
  }
}

}  // namespace
