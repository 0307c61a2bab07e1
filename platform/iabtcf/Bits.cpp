/*
 * Turns base64url text into a vector of single bits and back, six bits per character and the most
 * significant first. A reader is built whole from its text and then consumed by successive reads,
 * while a writer collects fields and encodes them at the end.
 */
#include "platform/iabtcf/Bits.h"

namespace platform::iabtcf {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int SixBitValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}

}  // namespace

std::optional<BitReader> BitReader::FromBase64Url(std::string_view text) {
  BitReader reader;
  reader.bits_.reserve(text.size() * 6);
  for (char c : text) {
    int value = SixBitValue(c);
    if (value < 0) return std::nullopt;
    for (int bit = 5; bit >= 0; --bit)
      reader.bits_.push_back(static_cast<uint8_t>((value >> bit) & 1));
  }
  return reader;
}

uint64_t BitReader::Read(int bitCount) {
  // Failure is sticky: once one read asks for too much, later reads give 0 as well, so callers can
  // check Failed() after a group of fields.
  if (failed_ || bitCount < 0 || static_cast<size_t>(bitCount) > Remaining()) {
    failed_ = true;
    return 0;
  }
  uint64_t value = 0;
  for (int i = 0; i < bitCount; ++i) value = (value << 1) | bits_[position_++];
  return value;
}

void BitWriter::Write(uint64_t value, int bitCount) {
  // Fields wider than the value (zero padding) get leading zeros; shifting by 64 or more is
  // undefined.
  for (int bit = bitCount - 1; bit >= 0; --bit)
    bits_.push_back(bit < 64 ? static_cast<uint8_t>((value >> bit) & 1) : uint8_t{0});
}

std::string BitWriter::ToBase64Url() const {
  std::vector<uint8_t> bits = bits_;
  // Twenty bits grow to 24 and give four characters; since 24 is a multiple of 6, the loop below
  // never indexes past the end.
  if (bits.size() % 24 != 0) bits.resize(bits.size() + 24 - bits.size() % 24, 0);
  std::string text;
  for (size_t i = 0; i < bits.size(); i += 6) {
    int value = 0;
    for (size_t j = 0; j < 6; ++j) value = (value << 1) | bits[i + j];
    text.push_back(kAlphabet[static_cast<size_t>(value)]);
  }
  return text;
}

}  // namespace platform::iabtcf
