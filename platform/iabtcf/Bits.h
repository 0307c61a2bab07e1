// Bit-level reading and writing of base64url text, as the TC string format packs its fields.
// The reader never reads past the end: a short read marks it failed and yields zeros.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::iabtcf {

class BitReader {
 public:
  // Empty when the text holds a character outside the base64url alphabet.
  static std::optional<BitReader> FromBase64Url(std::string_view text);

  uint64_t Read(int bitCount);  // most significant bit first
  bool ReadBool() { return Read(1) != 0; }
  bool Failed() const { return failed_; }
  size_t Remaining() const { return bits_.size() - position_; }

 private:
  std::vector<uint8_t> bits_;
  size_t position_ = 0;
  bool failed_ = false;
};

class BitWriter {
 public:
  void Write(uint64_t value, int bitCount);
  void WriteBool(bool value) { Write(value ? 1 : 0, 1); }
  size_t Size() const { return bits_.size(); }
  // Pads with zero bits to a whole number of 24-bit groups, then encodes without '=' padding.
  std::string ToBase64Url() const;

 private:
  std::vector<uint8_t> bits_;
};

}  // namespace platform::iabtcf
