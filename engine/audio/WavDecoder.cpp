/*
 * Turns the bytes of a WAV file into float samples. DecodeWav walks the chunks to collect the
 * format and the place of the sample data, checks that the two fit together, and only then
 * converts sample by sample through DecodeSample. out is written after the last check, so a failed
 * call leaves it unchanged.
 */
#include "engine/audio/WavDecoder.h"

#include <cstring>

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Built byte by byte, so neither alignment nor the host's byte order matters.
uint16_t ReadU16(const uint8_t* p) {
  return uint16_t(p[0] | (p[1] << 8));
}
uint32_t ReadU32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

bool Fail(std::string* error, const char* message) {
  if (error) *error = message;
  return false;
}

// Expects a format and sample size that DecodeWav has accepted: any size not named in the switch
// is read as 32-bit. Integer samples land in -1 up to just below 1, so 16384 in 16 bits gives 0.5.
float DecodeSample(const uint8_t* p, uint16_t format, uint16_t bits) {
  if (format == kFormatFloat) {
    if (bits == 32) {
      float f;
      std::memcpy(&f, p, 4);
      return f;
    }
    double d;
    std::memcpy(&d, p, 8);
    return float(d);
  }
  switch (bits) {
    case 8:
      return (float(p[0]) - 128.f) / 128.f;  // 8-bit PCM is unsigned
    case 16:
      return float(int16_t(ReadU16(p))) / 32768.f;
    case 24: {
      // The bytes go into the top of the word so that the shift back down copies the sign: FF FF
      // FF becomes 0xFFFFFF00 and then -1.
      int32_t v = int32_t(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 24) >> 8;
      return float(v) / 8388608.f;
    }
    default:
      return float(double(int32_t(ReadU32(p))) / 2147483648.0);
  }
}

}  // namespace

bool DecodeWav(std::span<const uint8_t> bytes, DecodedWav& out, std::string* error) {
  const size_t size = bytes.size();
  const uint8_t* data = bytes.data();
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return Fail(error, "not a RIFF/WAVE file");

  bool haveFormat = false;
  uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
  uint32_t frequency = 0;
  const uint8_t* pcm = nullptr;
  size_t pcmSize = 0;

  size_t offset = 12;
  // Goes on only while a whole 8-byte chunk header fits.
  while (offset + 8 <= size) {
    const uint8_t* chunk = data + offset;
    // Kept in 64 bits so that adding the offset and padding below cannot wrap around.
    uint64_t chunkSize = ReadU32(chunk + 4);
    size_t bodyOffset = offset + 8;
    size_t available = size - bodyOffset;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (chunkSize < 16 || chunkSize > available) return Fail(error, "damaged fmt chunk");
      const uint8_t* f = data + bodyOffset;
      format = ReadU16(f);
      channels = ReadU16(f + 2);
      frequency = ReadU32(f + 4);
      blockAlign = ReadU16(f + 12);
      bits = ReadU16(f + 14);
      if (format == kFormatExtensible) {
        // The sub-format lies beyond the basic 16 bytes, so the longer chunk is required before it
        // is read.
        if (chunkSize < 40) return Fail(error, "damaged extensible fmt chunk");
        format = ReadU16(f + 24);  // first two bytes of the sub-format GUID
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      pcm = data + bodyOffset;
      // Some writers leave the size at 0 or too large for streamed files: take what is there.
      pcmSize = chunkSize > available || chunkSize == 0 ? available : size_t(chunkSize);
      // If the data came before the format, the walk goes on to look for it.
      if (haveFormat) break;
    }
    // Chunks are padded to an even length: a body of 5 bytes at offset 20 puts the next chunk at
    // 26.
    uint64_t next = uint64_t(bodyOffset) + chunkSize + (chunkSize & 1);
    if (next > size) break;
    offset = size_t(next);
  }

  if (!haveFormat) return Fail(error, "no fmt chunk");
  if (!pcm) return Fail(error, "no data chunk");
  if (format != kFormatPcm && format != kFormatFloat) return Fail(error, "unsupported encoding");
  if (channels < 1 || channels > 2) return Fail(error, "only mono and stereo are supported");
  if (frequency < 1000 || frequency > 384000) return Fail(error, "unsupported sample rate");
  bool bitsOk = format == kFormatFloat ? (bits == 32 || bits == 64)
                                       : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  if (!bitsOk) return Fail(error, "unsupported sample size");
  const size_t bytesPerSample = bits / 8;
  // Also guarantees that the division below is not by zero. For 16-bit stereo the value must be 2
  // * 2 = 4.
  if (blockAlign != bytesPerSample * channels) return Fail(error, "damaged block alignment");

  // Rounds down, so an incomplete last frame is dropped: 10 bytes of 16-bit stereo give 2 frames.
  // No frames at all is still a success, with empty samples.
  const size_t frames = pcmSize / blockAlign;
  out.channels = channels;
  out.frequency = int(frequency);
  out.samples.resize(frames * channels);
  for (size_t i = 0; i < frames * channels; ++i)
    out.samples[i] = DecodeSample(pcm + i * bytesPerSample, format, bits);
  return true;
}

}  // namespace engine
