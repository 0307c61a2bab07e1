/*
 * Writes a consent record as bit fields in the same order and widths that TcStringDecoder reads,
 * so a layout change on one side needs the same change on the other. The core goes through one
 * BitWriter and the disclosed vendors through a second, because each segment is encoded and padded
 * on its own before a dot joins them.
 */
#include "platform/iabtcf/TcStringEncoder.h"

#include <algorithm>
#include <utility>

#include "platform/iabtcf/Bits.h"

namespace platform::iabtcf {
namespace {

using Ranges = std::vector<std::pair<int, int>>;

// Relies on the set being sorted and free of duplicates: {1, 2, 3, 7} becomes (1,3) and (7,7).
Ranges ToRanges(const std::set<int>& ids) {
  Ranges ranges;
  for (int id : ids) {
    if (!ranges.empty() && ranges.back().second + 1 == id) {
      ranges.back().second = id;
    } else {
      ranges.emplace_back(id, id);
    }
  }
  return ranges;
}

void WriteRangeEntries(BitWriter& w, const Ranges& ranges) {
  w.Write(ranges.size(), 12);
  for (auto [first, last] : ranges) {
    w.WriteBool(first != last);
    w.Write(static_cast<uint64_t>(first), 16);
    if (first != last) w.Write(static_cast<uint64_t>(last), 16);
  }
}

void WriteLetters(BitWriter& w, const std::string& letters) {
  for (size_t i = 0; i < 2; ++i) {
    // A missing letter, or one outside A-Z, is written as 'A', which keeps the field at 12 bits.
    char c = i < letters.size() ? letters[i] : 'A';
    w.Write(c >= 'A' && c <= 'Z' ? static_cast<uint64_t>(c - 'A') : 0, 6);
  }
}

void WriteFixedSet(BitWriter& w, const std::set<int>& ids, int bitCount) {
  for (int id = 1; id <= bitCount; ++id) w.WriteBool(ids.count(id) != 0);
}

void WriteVendorVector(BitWriter& w, const std::set<int>& ids) {
  int maxVendorId = ids.empty() ? 0 : *ids.rbegin();
  Ranges ranges = ToRanges(ids);
  size_t rangeBits = 12;
  // A single id costs 1 + 16 bits and a range 1 + 16 + 16, on top of the 12-bit count. Vendors 1
  // to 100 cost 12 + 33 = 45 bits against 100, so ranges win; vendors 1 to 3 cost 45 against 3, so
  // the bit field does. A tie keeps the bit field.
  for (auto [first, last] : ranges) rangeBits += first == last ? 17 : 33;
  w.Write(static_cast<uint64_t>(maxVendorId), 16);
  bool useRanges = rangeBits < static_cast<size_t>(maxVendorId);
  w.WriteBool(useRanges);
  if (useRanges) {
    WriteRangeEntries(w, ranges);
  } else {
    WriteFixedSet(w, ids, maxVendorId);
  }
}

}  // namespace

std::string TcStringEncoder::Encode(const TcString& tcString) {
  const CoreSegment& c = tcString.core;
  BitWriter w;
  // Written as 2 whatever c.version holds, because the layout below is that of version 2.
  w.Write(2, 6);
  w.Write(static_cast<uint64_t>(c.createdDeciseconds), 36);
  w.Write(static_cast<uint64_t>(c.lastUpdatedDeciseconds), 36);
  w.Write(static_cast<uint64_t>(c.cmpId), 12);
  w.Write(static_cast<uint64_t>(c.cmpVersion), 12);
  w.Write(static_cast<uint64_t>(c.consentScreen), 6);
  WriteLetters(w, c.consentLanguage);
  w.Write(static_cast<uint64_t>(c.vendorListVersion), 12);
  w.Write(static_cast<uint64_t>(c.policyVersion), 6);
  w.WriteBool(c.isServiceSpecific);
  w.WriteBool(c.useNonStandardTexts);
  WriteFixedSet(w, c.specialFeatureOptIns, 12);
  WriteFixedSet(w, c.purposeConsents, 24);
  WriteFixedSet(w, c.purposeLegitimateInterests, 24);
  w.WriteBool(c.purposeOneTreatment);
  WriteLetters(w, c.publisherCountryCode);
  WriteVendorVector(w, c.vendorConsents);
  WriteVendorVector(w, c.vendorLegitimateInterests);
  w.Write(c.publisherRestrictions.size(), 12);
  for (const auto& restriction : c.publisherRestrictions) {
    w.Write(static_cast<uint64_t>(restriction.purposeId), 6);
    w.Write(static_cast<uint64_t>(restriction.restrictionType), 2);
    WriteRangeEntries(w, ToRanges(restriction.vendorIds));
  }
  std::string text = w.ToBase64Url();
  if (tcString.hasVendorsDisclosed) {
    BitWriter disclosed;
    disclosed.Write(1, 3);
    WriteVendorVector(disclosed, tcString.vendorsDisclosed);
    text += "." + disclosed.ToBase64Url();
  }
  return text;
}

}  // namespace platform::iabtcf
