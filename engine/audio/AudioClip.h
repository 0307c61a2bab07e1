// An audio clip: immutable sample data (float, interleaved, mono or stereo, any rate) with a
// name and a length. Clips are shared between sources and the mixing thread through
// shared_ptr<const AudioClip>; every live clip is listed by LoadedClips (any thread).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
 public:
  // Takes interleaved samples; channels must be 1 or 2 and frequency positive, else null.
  static std::shared_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                           std::vector<float> samples);
  // Decodes a RIFF/WAVE file (PCM 8, 16, 24, 32-bit or IEEE float 32/64, mono or stereo).
  // Returns null and fills *error (when given) on a damaged or unsupported file.
  static std::shared_ptr<AudioClip> FromWav(std::string name, std::span<const uint8_t> bytes,
                                            std::string* error = nullptr);
  // Reads and decodes a WAV file; the clip is named after the file's stem.
  static std::shared_ptr<AudioClip> LoadWavFile(const std::filesystem::path& path,
                                                std::string* error = nullptr);
  // The WAV clip among the resources at `resourcePath` ("SFX/Click" finds data/SFX/Click.wav).
  // One clip per resource while it is in use: loads return the same clip as long as anyone
  // holds it, and read the file again after it was freed. Null when there is none (nothing
  // logged) or it is damaged (an error logged). Main thread.
  static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
  // Every clip that is alive at this moment, in creation order.
  static std::vector<std::shared_ptr<AudioClip>> LoadedClips();

  const std::string& Name() const { return name_; }
  int Channels() const { return channels_; }
  int Frequency() const { return frequency_; }
  int64_t Samples() const { return frames_; }  // sample frames per channel
  float Length() const { return frequency_ > 0 ? float(double(frames_) / frequency_) : 0.f; }
  const std::vector<float>& Data() const { return data_; }  // interleaved, -1..1

  AudioClip(std::string name, int channels, int frequency, std::vector<float> samples);

 private:
  std::string name_;
  int channels_;
  int frequency_;
  int64_t frames_;
  std::vector<float> data_;
};

}  // namespace engine
