// The Sonwick settings asset: the mixer groups of the effect and music pools with the names of
// their exposed volume parameters, the number of sources each pool starts with, the groups that
// bind enum values to sounds, and the default pitch range and fade length. Read from a JSON
// resource; a mixer group is named "<mixer resource>/<group>" (mixers are loaded once and
// shared), a clip by its resource path. Main thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "services/presentation/audio/SonwickTypes.h"

namespace engine {
class AudioMixerGroup;
}

namespace QW::Sonwick {

class SonwickSettings {
 public:
  std::shared_ptr<engine::AudioMixerGroup> sfxMixer;
  std::string exposedSfxMixerValue;
  std::shared_ptr<engine::AudioMixerGroup> musicMixer;
  std::string exposedMusicdMixerValue;
  std::shared_ptr<engine::AudioMixerGroup> defaultMixer;
  std::string exposedMixerValue;  // kept for the editor; never read
  int InitialSourceCount = 5;
  std::vector<std::shared_ptr<SonwickGroup>> sonwickGroups;
  std::pair<float, float> DefaultRandomRangeForPitch{0.95f, 1.05f};
  float DefaultFadeDuration = 3.f;

  // The settings at a resource path ("Config/SonwickSettings"); null when there is none.
  // Malformed fields keep their defaults and are logged on the engine's warning channel.
  static std::shared_ptr<SonwickSettings> Load(std::string_view resourcePath);
  static std::shared_ptr<SonwickSettings> FromJson(const nlohmann::json& asset);

  // "Audio/SonwickMixer/SFX": the group SFX of the mixer at "Audio/SonwickMixer".
  static std::shared_ptr<engine::AudioMixerGroup> ResolveMixerGroup(std::string_view reference);
};

}  // namespace QW::Sonwick
