// An audio mixer: a tree of groups, each with a volume in dB, and named exposed parameters
// that set a group's volume (SetFloat("SfxVolume", -80) silences the effects group).
// Main thread for changes; the mixing thread reads group volumes lock-free (atomics).
// Mixers are shared_ptr; a group keeps its parent alive and knows its mixer weakly.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
 public:
  static constexpr float kMinDb = -80.f;  // at or below this a group is silent
  static constexpr float kMaxDb = 20.f;

  AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent,
                  std::weak_ptr<AudioMixer> mixer, float volumeDb);

  const std::string& Name() const { return name_; }
  const std::shared_ptr<AudioMixerGroup>& Parent() const { return parent_; }
  std::shared_ptr<AudioMixer> Mixer() const { return mixer_.lock(); }  // null once it is gone

  float VolumeDb() const { return volumeDb_.load(std::memory_order_relaxed); }
  void SetVolumeDb(float db);  // clamped to [kMinDb, kMaxDb]
  // Linear gain of this group and all its parents together.
  float Gain() const;

  static float DbToGain(float db);

 private:
  std::string name_;
  std::shared_ptr<AudioMixerGroup> parent_;
  std::weak_ptr<AudioMixer> mixer_;
  std::atomic<float> volumeDb_;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  // A mixer always has a root group named "Master".
  static std::shared_ptr<AudioMixer> Create(std::string name);
  // Builds a mixer from a description:
  //   {"name": "Main", "groups": [{"name": "SFX", "parent": "Master", "volumeDb": 0}],
  //    "exposed": {"SfxVolume": "SFX"}}
  // Groups must name an earlier group (or "Master") as parent. Null with *error when malformed.
  static std::shared_ptr<AudioMixer> FromJson(const nlohmann::json& description,
                                              std::string* error = nullptr);

  // The mixer described at `resourcePath` among the resources, loaded once and shared, so
  // every settings asset naming it reaches the same groups. Null, with an error, when missing
  // or malformed. Main thread.
  static std::shared_ptr<AudioMixer> Load(std::string_view resourcePath);

  const std::string& Name() const { return name_; }
  std::shared_ptr<AudioMixerGroup> Master() const { return groups_.front(); }
  // Adds a group under parent (the master when null). Names should be unique.
  std::shared_ptr<AudioMixerGroup> AddGroup(std::string name,
                                            std::shared_ptr<AudioMixerGroup> parent = nullptr,
                                            float volumeDb = 0.f);
  std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name) const;
  const std::vector<std::shared_ptr<AudioMixerGroup>>& Groups() const { return groups_; }

  // Exposes a group's volume under a parameter name; its current volume becomes the default.
  void ExposeVolume(std::string parameter, std::shared_ptr<AudioMixerGroup> group);
  // False when no parameter of that name is exposed.
  bool SetFloat(std::string_view parameter, float value);
  bool GetFloat(std::string_view parameter, float& value) const;
  // Returns the parameter to the value it had when exposed.
  bool ClearFloat(std::string_view parameter);

  explicit AudioMixer(std::string name);

 private:
  struct Exposed {
    std::string name;
    std::shared_ptr<AudioMixerGroup> group;
    float defaultDb;
  };
  const Exposed* FindExposed(std::string_view parameter) const;

  std::string name_;
  std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
  std::vector<Exposed> exposed_;
};

}  // namespace engine
