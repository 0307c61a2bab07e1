// Skeleton data, animation references, WAV clips and mixers read by path from a data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "engine/anim/SkeletonData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/resources/Resources.h"
#include "support/TestEngine.h"

namespace {

// Points the process-wide data path at a temporary folder for one test and restores the earlier
// path afterwards, so that other tests in the same binary keep their assets.
class AssetLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = engine::Resources::DataPath();
    engine::Resources::SetDataPath(dir_.Path());
  }
  void TearDown() override { engine::Resources::SetDataPath(previous_); }
  void Write(const std::string& relative, const std::string& text) {
    auto path = std::filesystem::path(dir_.Path()) / relative;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps the WAV bytes unchanged on all platforms, and the temporary stream closes
    // at the end of the statement, so the file is complete before anything loads it.
    std::ofstream(path, std::ios::binary) << text;
  }
  sjtest::TempDir dir_;
  std::string previous_;
};

TEST_F(AssetLoading, SkeletonDataLoadsOnceAndReferencesListInNameOrder) {
  Write("Animations/Soul/SkeletonData.json",
        R"({"name": "Soul", "animations": [{"name": "hell"}, {"name": "heaven"}]})");
  const std::string folder = "Animations/Soul/ReferenceAssets/";
  // Written before 00_Hell, so the order checked below has to come from the names and not from the
  // order of creation.
  Write(folder + "01_Heaven.json",
        R"({"skeleton": "Animations/Soul/SkeletonData", "animation": "heaven"})");
  Write(folder + "00_Hell.json",
        R"({"skeleton": "Animations/Soul/SkeletonData", "animation": "hell"})");
  // The skeleton must be a path, so a number makes this reference invalid. It is left out with a
  // warning and the other two still load.
  Write(folder + "02_Broken.json", R"({"skeleton": 3})");
  auto data = engine::SkeletonData::Load("Animations/Soul/SkeletonData");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->Name(), "Soul");
  // The same pointer comes back while data holds the first result, so the file is not turned into
  // a second object.
  EXPECT_EQ(engine::SkeletonData::Load("Animations/Soul/SkeletonData"), data);

  engine::LogCapture capture;
  auto refs = engine::AnimationReference::LoadFolder("Animations/Soul/ReferenceAssets");
  ASSERT_EQ(refs.size(), 2u);
  EXPECT_EQ(refs[0].animationName, "hell");
  EXPECT_EQ(refs[0].name, "00_Hell");
  EXPECT_EQ(refs[1].animationName, "heaven");
  EXPECT_EQ(refs[1].skeletonPath, "Animations/Soul/SkeletonData");
  EXPECT_TRUE(capture.Contains(engine::LogChannel::Warning, "02_Broken"));
  // A missing folder gives an empty list, not a failure.
  EXPECT_TRUE(engine::AnimationReference::LoadFolder("Animations/Nobody").empty());

  EXPECT_FALSE(engine::SkeletonData::Load("Animations/Missing"));
  Write("Animations/Bad.json", "{");
  EXPECT_FALSE(engine::SkeletonData::Load("Animations/Bad"));
  EXPECT_TRUE(capture.Contains(engine::LogChannel::Error, "Animations/Missing"));
}

TEST_F(AssetLoading, ClipsAndMixersLoadByPathAndStaySharedWhileLoaded) {
  std::string wav = "RIFF";
  // RIFF numbers are stored low byte first. Building the string from a list of characters keeps
  // the zero bytes.
  auto u32 = [](uint32_t v) {
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  // A header for PCM, one channel, 8000 Hz and 16 bits: 8000 x 2 bytes = 16000 bytes per second.
  // The RIFF size is 36 header bytes plus 8 of data, and 8 bytes at 2 per sample give the 4
  // samples expected below.
  wav += u32(36 + 8) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(16000) + u16(2) +
         u16(16) + "data" + u32(8) + std::string(8, '\0');
  Write("SFX/SoundFX/Click.wav", wav);
  // Has the RIFF and WAVE marks but no format or data chunk, so loading gives null and logs an
  // error naming the path.
  Write("SFX/Broken.wav", "RIFFxxxxWAVE");
  auto clip = engine::AudioClip::Load("SFX/SoundFX/Click");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Name(), "Click");
  EXPECT_EQ(clip->Samples(), 4);
  EXPECT_EQ(engine::AudioClip::Load("SFX/SoundFX/Click"), clip);
  EXPECT_FALSE(engine::AudioClip::Load("SFX/Nothing"));
  engine::LogCapture capture;
  EXPECT_FALSE(engine::AudioClip::Load("SFX/Broken"));
  EXPECT_TRUE(capture.Contains(engine::LogChannel::Error, "SFX/Broken"));

  // The exposed entry names a group from the same file, so SFX has to be listed under groups too.
  Write("Audio/Mixer.json",
        R"({"name": "Main", "groups": [{"name": "SFX"}], "exposed": {"SfxVolume": "SFX"}})");
  auto mixer = engine::AudioMixer::Load("Audio/Mixer");
  ASSERT_TRUE(mixer);
  // Mixers are shared in the same way as clips while a pointer to them is held.
  EXPECT_EQ(engine::AudioMixer::Load("Audio/Mixer"), mixer);
  EXPECT_TRUE(mixer->FindGroup("SFX"));
  EXPECT_FALSE(engine::AudioMixer::Load("Audio/None"));
}

}  // namespace
