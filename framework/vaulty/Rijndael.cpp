/*
 * Computes the cipher's lookup tables at compile time, expands a 32-byte key into round keys, and
 * uses both to process single blocks and padded CBC messages. A block is held as 32-bit columns
 * with the first byte in the top bits, and each inner round becomes four table look-ups and a key
 * XOR per column. The constructor fills both key schedules; after that the block methods only read
 * them, and the CBC methods keep their chaining state in locals. Encryption and decryption share
 * one table layout, which is why the decryption keys are transformed in advance.
 */
#include "framework/vaulty/Rijndael.h"

#include <algorithm>
#include <cstring>

namespace CorvellaGames::VaultyModule {
namespace {

// Doubles in GF(2^8): a bit shifted out at the top is folded back as 0x1b, so 0x80 becomes 0x1b.
constexpr uint8_t Mul2(uint8_t x) {
  return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) ? 0x1b : 0));
}

// Shift-and-add multiplication with XOR as the addition: for b = 3 it returns a ^ Mul2(a).
constexpr uint8_t Mul(uint8_t a, uint8_t b) {
  uint8_t r = 0;
  while (b) {
    if (b & 1) r ^= a;
    a = Mul2(a);
    b >>= 1;
  }
  return r;
}

struct Tables {
  uint8_t sbox[256]{};
  uint8_t inv[256]{};
  uint32_t te[4][256]{};
  uint32_t td[4][256]{};
};

constexpr uint32_t Ror8(uint32_t w) {
  return (w >> 8) | (w << 24);
}

constexpr Tables MakeTables() {
  Tables t;
  // The S-box is the multiplicative inverse in GF(2^8) followed by the affine map; the
  // inverse comes from log and antilog tables over the generator 3.
  uint8_t exp[255]{};
  uint8_t log[256]{};
  uint8_t p = 1;
  // Powers of 3 run 1, 3, 5, 15 and so on, reaching each nonzero byte once in 255 steps, so log is
  // filled for every nonzero index.
  for (int i = 0; i < 255; ++i) {
    exp[i] = p;
    log[p] = static_cast<uint8_t>(i);
    p = static_cast<uint8_t>(p ^ Mul2(p));
  }
  for (int x = 0; x < 256; ++x) {
    // The inverse of 3^n is 3^(255-n). The remainder matters for x = 1, whose log is 0 and would
    // otherwise index exp[255], past the end; 0 has no inverse and maps to itself.
    uint8_t invx = x == 0 ? 0 : exp[(255 - log[x]) % 255];
    uint8_t s = invx;
    uint8_t r = invx;
    // The affine map XORs the byte with its four left rotations, then with 0x63. For x = 1 the
    // rotations give 0x1f and the result is 0x7c.
    for (int i = 0; i < 4; ++i) {
      r = static_cast<uint8_t>((r << 1) | (r >> 7));
      s ^= r;
    }
    s ^= 0x63;
    t.sbox[x] = s;
    t.inv[s] = static_cast<uint8_t>(x);
  }
  for (int x = 0; x < 256; ++x) {
    uint8_t s = t.sbox[x];
    // One entry joins the S-box with the MixColumns factors 2, 1, 1, 3. For x = 0, s is 0x63 and e
    // is 0xc66363a5.
    uint32_t e = (uint32_t{Mul(s, 2)} << 24) | (uint32_t{s} << 16) | (uint32_t{s} << 8) | Mul(s, 3);
    uint8_t i = t.inv[x];
    uint32_t d = (uint32_t{Mul(i, 14)} << 24) | (uint32_t{Mul(i, 9)} << 16) |
                 (uint32_t{Mul(i, 13)} << 8) | Mul(i, 11);
    // Table k is table 0 rotated right by k bytes, so a byte from row k contributes its column
    // with no rotation in the round loop.
    for (int k = 0; k < 4; ++k) {
      t.te[k][x] = e;
      t.td[k][x] = d;
      e = Ror8(e);
      d = Ror8(d);
    }
  }
  return t;
}

constexpr Tables kT = MakeTables();

uint32_t SubWord(uint32_t w) {
  return (uint32_t{kT.sbox[w >> 24]} << 24) | (uint32_t{kT.sbox[(w >> 16) & 0xff]} << 16) |
         (uint32_t{kT.sbox[(w >> 8) & 0xff]} << 8) | kT.sbox[w & 0xff];
}

// td already includes the inverse S-box, so passing each byte through sbox first cancels it and
// leaves only the inverse column mix.
uint32_t InvMixColumn(uint32_t w) {
  return kT.td[0][kT.sbox[w >> 24]] ^ kT.td[1][kT.sbox[(w >> 16) & 0xff]] ^
         kT.td[2][kT.sbox[(w >> 8) & 0xff]] ^ kT.td[3][kT.sbox[w & 0xff]];
}

uint32_t Load(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void Store(uint32_t w, uint8_t* p) {
  p[0] = static_cast<uint8_t>(w >> 24);
  p[1] = static_cast<uint8_t>(w >> 16);
  p[2] = static_cast<uint8_t>(w >> 8);
  p[3] = static_cast<uint8_t>(w);
}

// Row shifts of ShiftRows for rows 1..3.
template <int Nb>
struct Shifts;
template <>
struct Shifts<4> {
  static constexpr int c1 = 1, c2 = 2, c3 = 3;
};
// The wider block shifts rows by 1, 3 and 4. Both directions read these constants, so a wrong
// value would still round-trip but give different ciphertext.
template <>
struct Shifts<8> {
  static constexpr int c1 = 1, c2 = 3, c3 = 4;
};

}  // namespace

template <int Nb>
Rijndael<Nb>::Rijndael(std::span<const uint8_t, kKeyBytes> key) {
  constexpr int nk = 8;
  uint8_t rcon = 1;
  for (int i = 0; i < nk; ++i) encKey_[i] = Load(key.data() + 4 * i);
  for (int i = nk; i < kRoundKeyWords; ++i) {
    uint32_t w = encKey_[i - 1];
    if (i % nk == 0) {
      w = SubWord((w << 8) | (w >> 24)) ^ (uint32_t{rcon} << 24);
      // The 8-word block needs 120 key words and so 14 round constants; after 0x80 the doubling
      // wraps to 0x1b.
      rcon = Mul2(rcon);
    } else if (i % nk == 4) {
      // A 256-bit key takes this extra substitution halfway through each group of eight words.
      w = SubWord(w);
    }
    encKey_[i] = encKey_[i - nk] ^ w;
  }
  // Round keys of the equivalent inverse cipher: reversed order, inner ones through
  // InvMixColumns so that decryption uses the same table shape as encryption.
  for (int r = 0; r <= kRounds; ++r) {
    for (int c = 0; c < Nb; ++c) {
      uint32_t w = encKey_[(kRounds - r) * Nb + c];
      // The first and last keys are XORed in outside the mixing rounds, so they stay
      // untransformed.
      decKey_[r * Nb + c] = (r == 0 || r == kRounds) ? w : InvMixColumn(w);
    }
  }
}

template <int Nb>
void Rijndael<Nb>::EncryptBlock(const uint8_t* in, uint8_t* out) const {
  using S = Shifts<Nb>;
  uint32_t s[Nb], t[Nb];
  // The whole input is loaded before anything is written to out, so in and out may be the same
  // buffer, as EncryptCbc relies on.
  for (int c = 0; c < Nb; ++c) s[c] = Load(in + 4 * c) ^ encKey_[c];
  const uint32_t* rk = encKey_.data() + Nb;
  for (int round = 1; round < kRounds; ++round, rk += Nb) {
    for (int c = 0; c < Nb; ++c) {
      t[c] = kT.te[0][s[c] >> 24] ^ kT.te[1][(s[(c + S::c1) % Nb] >> 16) & 0xff] ^
             kT.te[2][(s[(c + S::c2) % Nb] >> 8) & 0xff] ^ kT.te[3][s[(c + S::c3) % Nb] & 0xff] ^
             rk[c];
    }
    // Each new column reads four old ones, so results gather in t and replace s only once the
    // round is complete.
    std::memcpy(s, t, sizeof s);
  }
  // The last round has no column mix, hence the plain S-box; rk has by now advanced to the final
  // round key.
  for (int c = 0; c < Nb; ++c) {
    uint32_t w = (uint32_t{kT.sbox[s[c] >> 24]} << 24) |
                 (uint32_t{kT.sbox[(s[(c + S::c1) % Nb] >> 16) & 0xff]} << 16) |
                 (uint32_t{kT.sbox[(s[(c + S::c2) % Nb] >> 8) & 0xff]} << 8) |
                 kT.sbox[s[(c + S::c3) % Nb] & 0xff];
    Store(w ^ rk[c], out + 4 * c);
  }
}

template <int Nb>
void Rijndael<Nb>::DecryptBlock(const uint8_t* in, uint8_t* out) const {
  using S = Shifts<Nb>;
  uint32_t s[Nb], t[Nb];
  for (int c = 0; c < Nb; ++c) s[c] = Load(in + 4 * c) ^ decKey_[c];
  const uint32_t* rk = decKey_.data() + Nb;
  for (int round = 1; round < kRounds; ++round, rk += Nb) {
    for (int c = 0; c < Nb; ++c) {
      // Rows shift the opposite way to encryption. Adding Nb first keeps the index from going
      // negative: with Nb = 8, c = 0 and a shift of 4 it selects column 4.
      t[c] = kT.td[0][s[c] >> 24] ^ kT.td[1][(s[(c + Nb - S::c1) % Nb] >> 16) & 0xff] ^
             kT.td[2][(s[(c + Nb - S::c2) % Nb] >> 8) & 0xff] ^
             kT.td[3][s[(c + Nb - S::c3) % Nb] & 0xff] ^ rk[c];
    }
    std::memcpy(s, t, sizeof s);
  }
  for (int c = 0; c < Nb; ++c) {
    uint32_t w = (uint32_t{kT.inv[s[c] >> 24]} << 24) |
                 (uint32_t{kT.inv[(s[(c + Nb - S::c1) % Nb] >> 16) & 0xff]} << 16) |
                 (uint32_t{kT.inv[(s[(c + Nb - S::c2) % Nb] >> 8) & 0xff]} << 8) |
                 kT.inv[s[(c + Nb - S::c3) % Nb] & 0xff];
    Store(w ^ rk[c], out + 4 * c);
  }
}

template <int Nb>
std::vector<uint8_t> Rijndael<Nb>::EncryptCbc(std::span<const uint8_t, kBlockBytes> iv,
                                              std::span<const uint8_t> plaintext) const {
  // With 32-byte blocks, 5 bytes get 27 of padding and 32 bytes get a full extra 32, so the last
  // byte always holds the padding length.
  const size_t pad = kBlockBytes - plaintext.size() % kBlockBytes;
  std::vector<uint8_t> out(plaintext.size() + pad);
  std::copy(plaintext.begin(), plaintext.end(), out.begin());  // data() may be null when empty
  std::memset(out.data() + plaintext.size(), static_cast<int>(pad), pad);
  uint8_t chain[kBlockBytes];
  std::memcpy(chain, iv.data(), kBlockBytes);
  for (size_t off = 0; off < out.size(); off += kBlockBytes) {
    uint8_t* block = out.data() + off;
    for (size_t i = 0; i < kBlockBytes; ++i) block[i] ^= chain[i];
    EncryptBlock(block, block);
    std::memcpy(chain, block, kBlockBytes);
  }
  return out;
}

template <int Nb>
std::optional<std::vector<uint8_t>> Rijndael<Nb>::DecryptCbc(
    std::span<const uint8_t, kBlockBytes> iv, std::span<const uint8_t> ciphertext) const {
  // Rejecting empty input here also guarantees that out.back() below has a byte to read.
  if (ciphertext.empty() || ciphertext.size() % kBlockBytes != 0) return std::nullopt;
  std::vector<uint8_t> out(ciphertext.size());
  const uint8_t* chain = iv.data();
  for (size_t off = 0; off < ciphertext.size(); off += kBlockBytes) {
    DecryptBlock(ciphertext.data() + off, out.data() + off);
    for (size_t i = 0; i < kBlockBytes; ++i) out[off + i] ^= chain[i];
    // The previous ciphertext block can be used in place because the plaintext goes to a separate
    // vector.
    chain = ciphertext.data() + off;
  }
  const uint8_t pad = out.back();
  // This bound also keeps out.size() - pad from wrapping, since out holds at least one block.
  if (pad == 0 || pad > kBlockBytes) return std::nullopt;
  // Differences are ORed over the whole padding, so the loop doesn't stop at the first wrong byte.
  uint8_t bad = 0;
  for (size_t i = out.size() - pad; i < out.size(); ++i) bad |= static_cast<uint8_t>(out[i] ^ pad);
  if (bad) return std::nullopt;
  out.resize(out.size() - pad);
  return out;
}

// The member bodies are visible only here and the header declares these two extern, so another
// block size needs its own line and its own Shifts.
template class Rijndael<8>;
template class Rijndael<4>;

}  // namespace CorvellaGames::VaultyModule
