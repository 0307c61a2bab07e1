/*
 * Checks the consent string decoder and encoder from three sides: reference strings with their
 * expected fields, damaged strings, and a core segment written bit by bit. Most tests walk through
 * the cases of one JSON fixture. Decoding must give either a complete record or no value together
 * with a reason, and a decoded record must survive being encoded and decoded again. ExpectValid
 * holds the rules for a record whose expected fields are not known beforehand.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/iabtcf/Bits.h"
#include "platform/iabtcf/TcStringDecoder.h"
#include "platform/iabtcf/TcStringEncoder.h"

namespace {

using platform::iabtcf::CoreSegment;
using platform::iabtcf::TcString;
using platform::iabtcf::TcStringDecoder;
using platform::iabtcf::TcStringEncoder;

// Strings written by the reference IAB encoder (tools/tcf-fixture/generate.mjs).
nlohmann::json Fixture() {
  // SJ_SOURCE_DIR has to be defined by the build. If the file cannot be opened, parse throws and
  // the calling test fails.
  std::ifstream in(std::string(SJ_SOURCE_DIR) + "/tests/platform/iabtcf/fixtures/tcstrings.json");
  return nlohmann::json::parse(in);
}

// Turning the array into a set drops order and duplicates, so id lists are compared by membership
// alone.
std::set<int> Ids(const nlohmann::json& array) {
  return array.get<std::set<int>>();
}

TEST(TcStringDecoder, DecodesEveryReferenceStringToTheReferenceFields) {
  auto cases = Fixture()["cases"];
  // Without this, a fixture with no cases would let the loop pass without checking anything.
  ASSERT_GE(cases.size(), 4u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c["name"].get<std::string>());
    std::string error;
    auto decoded = TcStringDecoder::Decode(c["tcString"].get<std::string>(), &error);
    ASSERT_TRUE(decoded.has_value()) << error;
    const CoreSegment& core = decoded->core;
    const auto& e = c["expected"];
    EXPECT_EQ(core.version, e["version"]);
    EXPECT_EQ(core.createdDeciseconds, e["createdDeciseconds"]);
    EXPECT_EQ(core.lastUpdatedDeciseconds, e["lastUpdatedDeciseconds"]);
    EXPECT_EQ(core.cmpId, e["cmpId"]);
    EXPECT_EQ(core.cmpVersion, e["cmpVersion"]);
    EXPECT_EQ(core.consentScreen, e["consentScreen"]);
    EXPECT_EQ(core.consentLanguage, e["consentLanguage"]);
    EXPECT_EQ(core.vendorListVersion, e["vendorListVersion"]);
    EXPECT_EQ(core.policyVersion, e["policyVersion"]);
    EXPECT_EQ(core.isServiceSpecific, e["isServiceSpecific"]);
    EXPECT_EQ(core.useNonStandardTexts, e["useNonStandardTexts"]);
    EXPECT_EQ(core.specialFeatureOptIns, Ids(e["specialFeatureOptIns"]));
    EXPECT_EQ(core.purposeConsents, Ids(e["purposeConsents"]));
    EXPECT_EQ(core.purposeLegitimateInterests, Ids(e["purposeLegitimateInterests"]));
    EXPECT_EQ(core.purposeOneTreatment, e["purposeOneTreatment"]);
    EXPECT_EQ(core.publisherCountryCode, e["publisherCountryCode"]);
    EXPECT_EQ(core.vendorConsents, Ids(e["vendorConsents"]));
    EXPECT_EQ(core.vendorLegitimateInterests, Ids(e["vendorLegitimateInterests"]));
    // The sizes must agree before the loop, which indexes both lists with the same i.
    ASSERT_EQ(core.publisherRestrictions.size(), e["publisherRestrictions"].size());
    for (size_t i = 0; i < core.publisherRestrictions.size(); ++i) {
      const auto& want = e["publisherRestrictions"][i];
      const auto& got = core.publisherRestrictions[i];
      EXPECT_EQ(got.purposeId, want["purposeId"]);
      EXPECT_EQ(static_cast<int>(got.restrictionType), want["restrictionType"]);
      EXPECT_EQ(got.vendorIds, Ids(want["vendors"]));
    }
    EXPECT_EQ(decoded->vendorsDisclosed, Ids(e["vendorsDisclosed"]));
  }
}

TEST(TcStringEncoder, WritesTheReferenceCoreSegmentAndRoundTrips) {
  const nlohmann::json fixture = Fixture();
  for (const auto& c : fixture["cases"]) {
    std::string reference = c["tcString"];
    SCOPED_TRACE(reference);
    auto decoded = TcStringDecoder::Decode(reference);
    ASSERT_TRUE(decoded.has_value());
    std::string encoded = TcStringEncoder::Encode(*decoded);
    // Only the part before the first dot must match letter for letter. Without a dot, find gives
    // npos and substr returns the whole string. Later segments are covered by comparing the
    // records below.
    EXPECT_EQ(encoded.substr(0, encoded.find('.')), reference.substr(0, reference.find('.')));
    auto again = TcStringDecoder::Decode(encoded);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(*again, *decoded);
  }
}

TEST(TcStringDecoder, RejectsMalformedTextWithAReason) {
  const char* bad[] = {
      "",                                                                       // nothing
      ".",                                                                      // empty segments
      "CP-x2PwP-1JLwEsACDENAwEoAPLAAEJAAIYgF5wBAABAAGAAQAvMC84AQAAgF5gAAAAA.",  // empty tail
      "CP-x2P%P",                             // outside the alphabet
      "CP-x2PwP-1JLwEs",                      // cut inside the fixed fields
      "BOEFEAyOEFEAyAHABDENAI4AAAB9vABAASA",  // a version 1 string
      "CP-x2PwP-1JLwEsACDENAwEoAPLAAEJAAIYgF5wBAABAAGAAQAvMC84AQAAgF5gAAAAA.Y=A",
  };
  for (const char* text : bad) {
    std::string error;
    EXPECT_FALSE(TcStringDecoder::Decode(text, &error).has_value()) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

// Each character carries 6 bits and the end of a segment may be padding, so a cut that loses
// padding alone can still decode. Such a prefix must give the same record as the whole; a record
// with fields silently missing would fail here.
TEST(TcStringDecoder, EveryTruncationEitherFailsOrYieldsTheWholeRecord) {
  const nlohmann::json fixture = Fixture();
  for (const auto& c : fixture["cases"]) {
    std::string reference = c["tcString"];
    std::string core = reference.substr(0, reference.find('.'));
    auto whole = TcStringDecoder::Decode(core);
    ASSERT_TRUE(whole.has_value());
    for (size_t length = 0; length < core.size(); ++length) {
      auto partial = TcStringDecoder::Decode(core.substr(0, length));
      if (partial) {
        EXPECT_EQ(partial->core, whole->core) << "prefix " << length << " of " << core;
      }
    }
  }
}

// What every decoded string must hold, whatever bytes it came from.
void ExpectValid(const TcString& t, const std::string& text) {
  const CoreSegment& core = t.core;
  EXPECT_EQ(core.version, 2) << text;
  auto twoLetters = [](const std::string& s) {
    return s.size() == 2 && s[0] >= 'A' && s[0] <= 'Z' && s[1] >= 'A' && s[1] <= 'Z';
  };
  EXPECT_TRUE(twoLetters(core.consentLanguage)) << text;
  EXPECT_TRUE(twoLetters(core.publisherCountryCode)) << text;
  // A std::set is sorted, so its first and last elements are the smallest and largest id and the
  // rest need no check. With a last of 12, {3, 12} passes while {0, 3} and {13} fail. An empty set
  // is valid.
  auto within = [](const std::set<int>& ids, int last) {
    return ids.empty() || (*ids.begin() >= 1 && *ids.rbegin() <= last);
  };
  // The limits follow from the field widths: 12 bits for special features, 24 for each purpose
  // field, and 16-bit vendor ids, which end at 65535.
  EXPECT_TRUE(within(core.specialFeatureOptIns, 12)) << text;
  EXPECT_TRUE(within(core.purposeConsents, 24)) << text;
  EXPECT_TRUE(within(core.purposeLegitimateInterests, 24)) << text;
  EXPECT_TRUE(within(core.vendorConsents, 65535)) << text;
  EXPECT_TRUE(within(core.vendorLegitimateInterests, 65535)) << text;
  EXPECT_TRUE(within(t.vendorsDisclosed, 65535)) << text;
  for (const auto& r : core.publisherRestrictions) EXPECT_TRUE(within(r.vendorIds, 65535)) << text;
  // A valid record writes back to a string that reads as the same record.
  std::string error;
  auto again = TcStringDecoder::Decode(TcStringEncoder::Encode(t), &error);
  // ASSERT leaves only this helper, not the calling test, but it does keep the next line from
  // reading an empty optional.
  ASSERT_TRUE(again.has_value()) << text << ": " << error;
  EXPECT_EQ(*again, t) << text;
}

// Each change either decodes to a valid record or is rejected with a reason.
TEST(TcStringDecoder, SurvivesEverySingleCharacterChange) {
  const nlohmann::json fixture = Fixture();
  size_t decoded = 0, rejected = 0;
  for (const auto& c : fixture["cases"]) {
    std::string reference = c["tcString"];
    for (size_t i = 0; i < reference.size(); ++i) {
      // Letters, digits and both URL-safe symbols, and characters outside the alphabet.
      for (char replacement : {'A', '_', 'g', '9', '-', '+', '=', '.', '\0'}) {
        // Putting the same character back would test the unchanged string and count it as decoded.
        if (reference[i] == replacement) continue;
        std::string changed = reference;
        // The '\0' stays inside the std::string without shortening it, so the decoder sees the
        // full length with a zero character in it.
        changed[i] = replacement;
        std::string error;
        auto result = TcStringDecoder::Decode(changed, &error);
        if (result) {
          ++decoded;
          ExpectValid(*result, changed);
        } else {
          ++rejected;
          EXPECT_FALSE(error.empty()) << "rejected without a reason: " << changed;
        }
      }
    }
  }
  // Most changes land in a field and still decode; changes outside the alphabet never do.
  EXPECT_GT(decoded, 0u);
  // Both counts must be above zero, otherwise one of the two branches was never tried.
  EXPECT_GT(rejected, 0u);
}

// The segment is written by hand because a record keeps vendors as a set, which cannot express a
// range that runs backwards. Only the two ends of the range differ between the builds.
TEST(TcStringDecoder, RejectsVendorRangesThatRunBackwardsOrStartAtZero) {
  auto build = [](int first, int last) {
    platform::iabtcf::BitWriter w;
    w.Write(2, 6);                      // version
    // These widths add up to 102 bits in one call, so Write has to accept more than 64.
    w.Write(0, 36 + 36 + 12 + 12 + 6);  // times, CMP, screen
    w.Write(4, 12);                     // language "EA"
    // Zeros for the vendor list version, policy version, two flags, special features, both purpose
    // fields, the one-treatment flag and the country, whose two 6-bit letters then read as "AA".
    w.Write(0, 12 + 6 + 1 + 1 + 12 + 24 + 24 + 1 + 12);
    w.Write(10, 16);    // vendor consents: max id 10
    w.WriteBool(true);  // range form
    w.Write(1, 12);     // one entry
    // Marks the entry as a range with a first and a last id, not a single vendor.
    w.WriteBool(true);
    w.Write(static_cast<uint64_t>(first), 16);
    w.Write(static_cast<uint64_t>(last), 16);
    // A highest id of 0 and a cleared form flag leave no vendor bits to follow.
    w.Write(0, 16 + 1);  // no legitimate interests
    w.Write(0, 12);      // no restrictions
    return w.ToBase64Url();
  };
  // The good range comes first to prove the layout above, so that the later refusals can be put
  // down to the range. Both ends are included: 3 to 5 gives 3, 4 and 5.
  auto good = TcStringDecoder::Decode(build(3, 5));
  ASSERT_TRUE(good.has_value());
  EXPECT_EQ(good->core.vendorConsents, (std::set<int>{3, 4, 5}));
  std::string error;
  EXPECT_FALSE(TcStringDecoder::Decode(build(5, 3), &error).has_value());
  EXPECT_EQ(error, "invalid vendor range");
  // Vendor ids start at 1, so a range from 0 is refused even though it runs forwards.
  EXPECT_FALSE(TcStringDecoder::Decode(build(0, 2)).has_value());
}

}  // namespace
