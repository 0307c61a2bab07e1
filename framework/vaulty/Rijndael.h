// The Rijndael block cipher with a 256-bit key, in the 256-bit block the sealed stores use (not
// AES, whose block is 128 bits) and the 128-bit block kept to check the core against AES data.
// A cipher object holds only its expanded key: immutable after construction, so one object may
// be used from several threads; every buffer is the caller's.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace CorvellaGames::VaultyModule {

// BlockWords is the block length in 32-bit columns: 8 for the stores' cipher, 4 for AES-256.
template <int BlockWords>
class Rijndael {
 public:
  static constexpr size_t kBlockBytes = BlockWords * 4;
  static constexpr size_t kKeyBytes = 32;

  explicit Rijndael(std::span<const uint8_t, kKeyBytes> key);

  void EncryptBlock(const uint8_t* in, uint8_t* out) const;
  void DecryptBlock(const uint8_t* in, uint8_t* out) const;

  // CBC with PKCS#7 padding: always adds 1..kBlockBytes bytes of padding.
  std::vector<uint8_t> EncryptCbc(std::span<const uint8_t, kBlockBytes> iv,
                                  std::span<const uint8_t> plaintext) const;
  // Returns nothing when the input is empty, not a whole number of blocks, or badly padded.
  std::optional<std::vector<uint8_t>> DecryptCbc(std::span<const uint8_t, kBlockBytes> iv,
                                                 std::span<const uint8_t> ciphertext) const;

 private:
  static constexpr int kRounds = 14;  // max(BlockWords, 8 key words) + 6
  static constexpr int kRoundKeyWords = BlockWords * (kRounds + 1);
  std::array<uint32_t, kRoundKeyWords> encKey_{};
  std::array<uint32_t, kRoundKeyWords> decKey_{};  // for the equivalent inverse cipher
};

using Rijndael256 = Rijndael<8>;
using Aes256 = Rijndael<4>;

extern template class Rijndael<8>;
extern template class Rijndael<4>;

}  // namespace CorvellaGames::VaultyModule
