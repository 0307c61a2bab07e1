// The records of the Sonwick audio settings: how an entry names its sound (AudioUseType),
// which pool plays it (SoundType), a typed enum value (SoundEnumValue), one entry of a group
// (EnumPair) and a group bound to one enum type (SonwickGroup). Plain values; main thread.
#pragma once

#include <compare>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace QW::Sonwick {

enum class AudioUseType { ResourceName = 0, AudioClip = 1, Addressables = 2 };
enum class SoundType { Default = 0, Sfx = 1, BgMusic = 2 };

// A value of one of the game's sound enums, kept with its type's short name ("SoundFX").
struct SoundEnumValue {
  std::string typeName;
  int value = 0;
  bool operator==(const SoundEnumValue&) const = default;
};

// Editor-facing: an enum member's name and number, ordered by number.
struct SoundEnum {
  std::string Name;
  int Id = 0;
  bool operator==(const SoundEnum& other) const { return Name == other.Name && Id == other.Id; }
  std::strong_ordering operator<=>(const SoundEnum& other) const { return Id <=> other.Id; }
  size_t Hash() const { return std::hash<std::string>()(Name) * 31 + std::hash<int>()(Id); }
};

// One entry of a group: an enum value bound to a clip, or to a clip's name under "SFX/".
struct EnumPair {
  std::string EnumString;                  // the value's name, for the editor only
  std::optional<SoundEnumValue> EnumName;  // optional typed value
  int EnumID = 0;
  std::shared_ptr<engine::AudioClip> audioClip;
  std::string ResourceName;
  AudioUseType usageType = AudioUseType::ResourceName;
  bool isDeleted = false;  // editor flag

  EnumPair() = default;
  // Copies every field but the editor's deletion mark.
  EnumPair(const EnumPair& other)
      : EnumString(other.EnumString),
        EnumName(other.EnumName),
        EnumID(other.EnumID),
        audioClip(other.audioClip),
        ResourceName(other.ResourceName),
        usageType(other.usageType) {}
  EnumPair& operator=(const EnumPair&) = default;

  // The entry stands for the value: its typed value is that value, or its number matches.
  bool Matches(const SoundEnumValue& value) const {
    return (EnumName && *EnumName == value) || EnumID == value.value;
  }
};

struct SonwickGroup {
  std::string groupName;  // the enum type's short name
  std::vector<EnumPair> enumPairs;
};

}  // namespace QW::Sonwick
