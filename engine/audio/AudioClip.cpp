/*
 * Builds clips from samples, WAV bytes, files or resource paths, each route ending in Create,
 * which checks the format and lists the clip. Two sets of weak pointers stand behind this: a
 * mutex-guarded registry of clips for LoadedClips, and a map in Load that reuses a clip by
 * resource path. Neither keeps a clip alive; only its holders do.
 */
#include "engine/audio/AudioClip.h"

#include <fstream>
#include <iterator>
#include <mutex>

#include <map>

#include "engine/Log.h"
#include "engine/audio/WavDecoder.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

std::mutex& RegistryMutex() {
  static std::mutex mutex;
  return mutex;
}
std::vector<std::weak_ptr<AudioClip>>& Registry() {
  static std::vector<std::weak_ptr<AudioClip>> clips;
  return clips;
}

void Register(const std::shared_ptr<AudioClip>& clip) {
  std::lock_guard lock(RegistryMutex());
  auto& clips = Registry();
  // Dead entries are dropped at each registration, so the list does not grow with clips long
  // freed. The order of the rest is kept.
  std::erase_if(clips, [](const auto& weak) { return weak.expired(); });
  clips.push_back(clip);
}

}  // namespace

// The frame count reads samples before they are moved into data_, which holds because frames_ is
// declared before data_. A clip constructed directly, not through Create, is missing from
// LoadedClips.
AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      frames_(channels > 0 ? int64_t(samples.size()) / channels : 0),
      data_(std::move(samples)) {
  // Seven stereo samples make 7 / 2 = 3 frames, so the data is cut to 6 values.
  data_.resize(size_t(frames_ * channels_));  // drop a trailing partial frame
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<float> samples) {
  // Nothing is registered or logged for a rejected format, and no error text is given.
  if (channels < 1 || channels > 2 || frequency <= 0) return nullptr;
  auto clip = std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(samples));
  Register(clip);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::span<const uint8_t> bytes,
                                              std::string* error) {
  DecodedWav wav;
  if (!DecodeWav(bytes, wav, error)) return nullptr;
  return Create(std::move(name), wav.channels, wav.frequency, std::move(wav.samples));
}

std::shared_ptr<AudioClip> AudioClip::LoadWavFile(const std::filesystem::path& path,
                                                  std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot open " + path.string();
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  return FromWav(path.stem().string(), bytes, error);
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
  // Weak, so a long music track is freed once nothing plays or holds it; while it is held, one
  // resource is one clip, and stopping the sounds of a clip finds all of them.
  static std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> loaded;
  // An entry whose clip was freed fails to lock and falls through to a new read, which then
  // replaces it.
  if (auto it = loaded.find(resourcePath); it != loaded.end())
    if (auto clip = it->second.lock()) return clip;
  auto file = Resources::ResolveFile(resourcePath, {".wav"});
  if (!file) return nullptr;
  std::string error;
  auto clip = LoadWavFile(*file, &error);
  // A failed read stores nothing in the map, so the next call tries the file again and logs again
  // if it still fails.
  if (!clip) {
    Log::Error("Audio clip '" + std::string(resourcePath) + "' cannot be read: " + error);
    return nullptr;
  }
  loaded[std::string(resourcePath)] = clip;
  return clip;
}

std::vector<std::shared_ptr<AudioClip>> AudioClip::LoadedClips() {
  std::lock_guard lock(RegistryMutex());
  std::vector<std::shared_ptr<AudioClip>> live;
  // Locking each weak pointer yields an owning one, so the clips returned stay alive as long as
  // the caller keeps the list; those already freed are skipped.
  for (const auto& weak : Registry())
    if (auto clip = weak.lock()) live.push_back(std::move(clip));
  return live;
}

}  // namespace engine
