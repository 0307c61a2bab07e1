/*
 * Builds small WAV files in memory and checks what the decoder and the clip loader make of them.
 * Wav writes the header and chunks through Put16 and Put32, and the tests then pass its bytes on
 * whole, cut short or with single bytes changed. Tests that patch bytes rely on the fixed layout
 * Wav produces, so a change to its chunks moves their offsets. The last test goes through a real
 * file and also checks clip ownership.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavDecoder.h"

namespace {

// WAV stores numbers low byte first, so 0x1234 is written as 0x34, 0x12.
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)});
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
}

// The result has the PCM bytes last, right after their four-byte size. The fmt fields start at
// byte 20, which puts the block align at byte 32.
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                         const std::vector<uint8_t>& pcm) {
  std::vector<uint8_t> b;
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  Put32(b, uint32_t(36 + pcm.size()));
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(b, 16);
  Put16(b, format);
  Put16(b, channels);
  Put32(b, rate);
  Put32(b, rate * channels * bits / 8);
  Put16(b, uint16_t(channels * bits / 8));
  Put16(b, bits);
  // An unknown chunk between fmt and data must be skipped.
  b.insert(b.end(), {'L', 'I', 'S', 'T'});
  // The size leaves out the pad byte, so a reader must step over four bytes, not three, to land on
  // the data tag.
  Put32(b, 3);
  b.insert(b.end(), {1, 2, 3, 0});  // odd size plus its pad byte
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  Put32(b, uint32_t(pcm.size()));
  b.insert(b.end(), pcm.begin(), pcm.end());
  return b;
}

TEST(WavDecoder, DecodesEachSampleFormatToTheSameLevels) {
  struct Case {
    const char* name;
    uint16_t format, channels, bits;
    std::vector<uint8_t> pcm;
    std::vector<float> expected;
  };
  std::vector<uint8_t> f32(8);
  float values[2] = {0.5f, -0.25f};
  std::memcpy(f32.data(), values, 8);
  // Expected levels are the sample divided by half its range. Unsigned 8-bit is centred on 128, so
  // 192 gives 64 / 128 = 0.5. The 16-bit bytes 0x00, 0xC0 are -16384, and -16384 / 32768 = -0.5.
  // The 24-bit value 0x400000 over 0x800000 is 0.5. Stereo samples are interleaved, so one frame
  // counts as two samples.
  const std::vector<Case> cases = {
      {"8-bit mono", 1, 1, 8, {128, 192, 64}, {0.f, 0.5f, -0.5f}},
      {"16-bit stereo", 1, 2, 16, {0x00, 0x40, 0x00, 0xC0}, {0.5f, -0.5f}},
      {"24-bit mono", 1, 1, 24, {0x00, 0x00, 0x40}, {0.5f}},
      {"float stereo", 3, 2, 32, f32, {0.5f, -0.25f}},
  };
  for (const auto& c : cases) {
    engine::DecodedWav wav;
    std::string error;
    ASSERT_TRUE(engine::DecodeWav(Wav(c.format, c.channels, 22050, c.bits, c.pcm), wav, &error))
        << c.name << ": " << error;
    EXPECT_EQ(wav.channels, c.channels) << c.name;
    EXPECT_EQ(wav.frequency, 22050) << c.name;
    // Must stop the test on a mismatch, since the loop indexes wav.samples by the expected size.
    ASSERT_EQ(wav.samples.size(), c.expected.size()) << c.name;
    for (size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_NEAR(wav.samples[i], c.expected[i], 1e-4) << c.name << " sample " << i;
  }
}

TEST(WavDecoder, RefusesDamagedAndUnsupportedFiles) {
  auto good = Wav(1, 1, 44100, 16, {0, 0, 0, 0});
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  auto truncatedFmt = good;
  // Keeps the 12-byte RIFF header, the 8-byte chunk header and only 4 of the 16 fmt bytes.
  truncatedFmt.resize(24);
  // Twelve bytes are one whole frame of six 16-bit samples, so the channel count is what must be
  // refused.
  auto sixChannels = Wav(1, 6, 44100, 16, std::vector<uint8_t>(12));
  auto adpcm = Wav(2, 1, 44100, 16, {0, 0});
  auto badAlign = good;
  // Low byte of the block align, which should be 1 channel * 16 bits / 8 = 2.
  badAlign[32] = 7;
  const std::vector<Case> cases = {{"empty", {}},
                                   {"not riff", std::vector<uint8_t>(64, 'x')},
                                   {"truncated fmt", truncatedFmt},
                                   {"six channels", sixChannels},
                                   {"adpcm", adpcm},
                                   {"bad block align", badAlign}};
  for (const auto& c : cases) {
    engine::DecodedWav wav;
    std::string error;
    EXPECT_FALSE(engine::DecodeWav(c.bytes, wav, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
}

TEST(WavDecoder, ADataChunkLongerThanTheFileIsReadUpToTheEnd) {
  auto bytes = Wav(1, 1, 8000, 16, {0x00, 0x40, 0x00, 0x40});
  // The file ends with four size bytes and four PCM bytes, so this is the low byte of the size,
  // raised from 4 to 255. The four bytes present still yield two samples.
  bytes[bytes.size() - 8] = 0xFF;  // data size far beyond the buffer
  engine::DecodedWav wav;
  ASSERT_TRUE(engine::DecodeWav(bytes, wav, nullptr));
  EXPECT_EQ(wav.samples.size(), 2u);
}

TEST(AudioClip, LoadsAWavFileNamedAfterItsStemAndListsLiveClips) {
  auto path = std::filesystem::temp_directory_path() / "sj_wav_test_Click.wav";
  {
    // 16000 bytes are 8000 mono 16-bit samples, one second at 8000 Hz. The stream is a temporary,
    // so the file is closed before it is loaded.
    auto bytes = Wav(1, 1, 8000, 16, std::vector<uint8_t>(8000 * 2));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  auto clip = engine::AudioClip::LoadWavFile(path);
  // Deleted before the first assertion, so a failed load leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "sj_wav_test_Click");
  EXPECT_FLOAT_EQ(clip->Length(), 1.f);
  auto live = engine::AudioClip::LoadedClips();
  EXPECT_NE(std::find(live.begin(), live.end(), clip), live.end());
  std::weak_ptr<engine::AudioClip> weak = clip;
  // The list holds its own strong references, so it must be emptied as well as clip before the
  // weak pointer can expire.
  live.clear();
  clip.reset();
  EXPECT_TRUE(weak.expired()) << "the registry does not keep clips alive";

  std::string error;
  EXPECT_FALSE(engine::AudioClip::LoadWavFile("/nonexistent/x.wav", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
