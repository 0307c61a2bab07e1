/*
 * Parses a consent string segment by segment, split at the dots: the first must be the core, and
 * later ones are told apart by a three-bit type. Each segment becomes its own BitReader, which the
 * helpers consume strictly in field order, so no read can be moved, added or dropped without
 * shifting the fields after it. When a helper returns false, Decode gives up the whole record
 * rather than return a partly filled one.
 */
#include "platform/iabtcf/TcStringDecoder.h"

#include "platform/iabtcf/Bits.h"

namespace platform::iabtcf {
namespace {

constexpr int kSegmentDisclosedVendors = 1;
constexpr int kSegmentAllowedVendors = 2;
constexpr int kSegmentPublisher = 3;

// Returns false so that a caller can record the reason and leave in one statement; a null error
// drops the reason.
bool Fail(std::string* error, std::string reason) {
  if (error != nullptr) *error = std::move(reason);
  return false;
}

// Also false when the reader ran out in an earlier field, because failure sticks; this catches a
// core segment that ended in the numbers before a pair of letters.
bool ReadLetters(BitReader& reader, std::string& out) {
  out.clear();
  for (int i = 0; i < 2; ++i) {
    uint64_t letter = reader.Read(6);
    // Six bits hold 0..63 but only 0..25 are letters: 4 then 13 gives "EN".
    if (letter > 25) return false;
    out.push_back(static_cast<char>('A' + letter));
  }
  return !reader.Failed();
}

void ReadFixedSet(BitReader& reader, int bitCount, std::set<int>& out) {
  for (int id = 1; id <= bitCount; ++id) {
    if (reader.ReadBool()) out.insert(id);
  }
}

// Range entries: a flag, a first id and, for a range, a last id.
bool ReadRangeEntries(BitReader& reader, std::set<int>& out, std::string* error) {
  uint64_t entries = reader.Read(12);
  for (uint64_t i = 0; i < entries && !reader.Failed(); ++i) {
    bool isRange = reader.ReadBool();
    int first = static_cast<int>(reader.Read(16));
    int last = isRange ? static_cast<int>(reader.Read(16)) : first;
    if (reader.Failed()) break;
    // Id 0 is not accepted, and a backward range such as 9 to 5 is refused rather than read as
    // empty. Overlapping entries merge in the set.
    if (first == 0 || last < first) return Fail(error, "invalid vendor range");
    for (int id = first; id <= last; ++id) out.insert(id);
  }
  return !reader.Failed() || Fail(error, "vendor entries run past the end");
}

// The 16-bit maximum id matters only for the bit field form, where it is the number of bits that
// follow; the range form carries its own entry count.
bool ReadVendorVector(BitReader& reader, std::set<int>& out, std::string* error) {
  int maxVendorId = static_cast<int>(reader.Read(16));
  bool isRangeEncoding = reader.ReadBool();
  if (reader.Failed()) return Fail(error, "vendor section runs past the end");
  if (isRangeEncoding) return ReadRangeEntries(reader, out, error);
  // Checked up front because ReadFixedSet reports nothing and would take missing bits as ids that
  // are not set.
  if (reader.Remaining() < static_cast<size_t>(maxVendorId)) {
    return Fail(error, "vendor bit field runs past the end");
  }
  ReadFixedSet(reader, maxVendorId, out);
  return true;
}

bool ReadCore(std::string_view segment, CoreSegment& core, std::string* error) {
  auto reader = BitReader::FromBase64Url(segment);
  if (!reader) return Fail(error, "core segment is not base64url");
  BitReader& r = *reader;
  core.version = static_cast<int>(r.Read(6));
  if (r.Failed()) return Fail(error, "core segment is empty");
  if (core.version != 2)
    return Fail(error, "unsupported TC string version " + std::to_string(core.version));
  core.createdDeciseconds = static_cast<int64_t>(r.Read(36));
  core.lastUpdatedDeciseconds = static_cast<int64_t>(r.Read(36));
  core.cmpId = static_cast<int>(r.Read(12));
  core.cmpVersion = static_cast<int>(r.Read(12));
  core.consentScreen = static_cast<int>(r.Read(6));
  if (!ReadLetters(r, core.consentLanguage)) return Fail(error, "invalid consent language");
  core.vendorListVersion = static_cast<int>(r.Read(12));
  core.policyVersion = static_cast<int>(r.Read(6));
  core.isServiceSpecific = r.ReadBool();
  core.useNonStandardTexts = r.ReadBool();
  ReadFixedSet(r, 12, core.specialFeatureOptIns);
  ReadFixedSet(r, 24, core.purposeConsents);
  ReadFixedSet(r, 24, core.purposeLegitimateInterests);
  core.purposeOneTreatment = r.ReadBool();
  if (!ReadLetters(r, core.publisherCountryCode))
    return Fail(error, "invalid publisher country code");
  if (r.Failed()) return Fail(error, "core segment is too short");
  if (!ReadVendorVector(r, core.vendorConsents, error)) return false;
  if (!ReadVendorVector(r, core.vendorLegitimateInterests, error)) return false;
  uint64_t restrictions = r.Read(12);
  if (r.Failed()) return Fail(error, "publisher restrictions are missing");
  for (uint64_t i = 0; i < restrictions; ++i) {
    PublisherRestriction restriction;
    restriction.purposeId = static_cast<int>(r.Read(6));
    restriction.restrictionType = static_cast<RestrictionType>(r.Read(2));
    // This also catches an input that ended in the purpose or type above: the failed reader yields
    // zero entries and the call returns false.
    if (!ReadRangeEntries(r, restriction.vendorIds, error)) return false;
    core.publisherRestrictions.push_back(std::move(restriction));
  }
  return true;
}

bool ReadOtherSegment(std::string_view segment, TcString& out, std::string* error) {
  auto reader = BitReader::FromBase64Url(segment);
  if (!reader) return Fail(error, "segment is not base64url");
  int type = static_cast<int>(reader->Read(3));
  if (reader->Failed()) return Fail(error, "empty segment");
  std::set<int> vendors;
  switch (type) {
    case kSegmentDisclosedVendors:
      if (!ReadVendorVector(*reader, vendors, error)) return false;
      out.hasVendorsDisclosed = true;
      out.vendorsDisclosed = std::move(vendors);
      return true;
    // The vendors are parsed to check the segment, then dropped, as the record has no field for
    // them.
    case kSegmentAllowedVendors:
      return ReadVendorVector(*reader, vendors, error);
    case kSegmentPublisher:
    default:
      return true;  // not read here; its alphabet was checked above
  }
}

}  // namespace

std::optional<TcString> TcStringDecoder::Decode(std::string_view text, std::string* error) {
  if (text.empty()) {
    Fail(error, "empty TC string");
    return std::nullopt;
  }
  TcString result;
  size_t start = 0;
  bool first = true;
  // After a trailing dot start equals the size, so <= lets the loop run once more, find an empty
  // segment and fail.
  while (start <= text.size()) {
    size_t dot = text.find('.', start);
    std::string_view segment =
        text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (segment.empty()) {
      Fail(error, "empty segment");
      return std::nullopt;
    }
    bool ok =
        first ? ReadCore(segment, result.core, error) : ReadOtherSegment(segment, result, error);
    if (!ok) return std::nullopt;
    first = false;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return result;
}

}  // namespace platform::iabtcf
