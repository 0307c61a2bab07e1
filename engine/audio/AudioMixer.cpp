/*
 * Builds the tree of volume groups and finds them by name. Create makes the root, AddGroup hangs
 * further groups below it, and FromJson drives both from a description before it exposes
 * parameters. SetFloat, GetFloat and ClearFloat look a parameter up and then work directly on its
 * group's volume, so a group has one volume however it is changed. Load keeps the finished mixers
 * by resource path.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

// The parent is set here and has no setter, so the chain of parents cannot form a loop and Gain
// can walk it without a lock.
AudioMixerGroup::AudioMixerGroup(std::string name, std::shared_ptr<AudioMixerGroup> parent,
                                 std::weak_ptr<AudioMixer> mixer, float volumeDb)
    : name_(std::move(name)),
      parent_(std::move(parent)),
      mixer_(std::move(mixer)),
      volumeDb_(std::clamp(volumeDb, kMinDb, kMaxDb)) {}

void AudioMixerGroup::SetVolumeDb(float db) {
  if (std::isnan(db)) return;
  volumeDb_.store(std::clamp(db, kMinDb, kMaxDb), std::memory_order_relaxed);
}

float AudioMixerGroup::DbToGain(float db) {
  // The bottom of the range is true silence: -80 dB would otherwise come out as a gain of 0.0001.
  if (db <= kMinDb) return 0.f;
  return std::pow(10.f, std::min(db, kMaxDb) / 20.f);
}

float AudioMixerGroup::Gain() const {
  float gain = 1.f;
  // Gains multiply up to the root: -20 dB under a master at -20 dB gives 0.1 * 0.1 = 0.01. One
  // silent ancestor makes the result 0.
  for (const AudioMixerGroup* g = this; g; g = g->parent_.get()) gain *= DbToGain(g->VolumeDb());
  return gain;
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
  auto mixer = std::make_shared<AudioMixer>(std::move(name));
  // The root has to be the first entry, because Master returns groups_.front(). A mixer built by
  // the constructor alone has no groups yet.
  mixer->groups_.push_back(std::make_shared<AudioMixerGroup>("Master", nullptr, mixer, 0.f));
  return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name,
                                                      std::shared_ptr<AudioMixerGroup> parent,
                                                      float volumeDb) {
  if (!parent) parent = Master();
  // weak_from_this gives a usable pointer only when a shared_ptr owns the mixer, as Create
  // arranges. The link is weak because the mixer owns its groups, and a strong one would keep both
  // alive forever.
  auto group = std::make_shared<AudioMixerGroup>(std::move(name), std::move(parent),
                                                 weak_from_this(), volumeDb);
  groups_.push_back(group);
  return group;
}

// The first match wins, so a later group with a name already taken cannot be found here; "Master"
// gives the root.
std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& group : groups_)
    if (group->Name() == name) return group;
  return nullptr;
}

void AudioMixer::ExposeVolume(std::string parameter, std::shared_ptr<AudioMixerGroup> group) {
  if (!group) return;
  // Read before group is moved from below. Exposing a name again points it at the new group and
  // takes that group's volume as the new default.
  float db = group->VolumeDb();
  for (auto& e : exposed_) {
    if (e.name == parameter) {
      e.group = std::move(group);
      e.defaultDb = db;
      return;
    }
  }
  exposed_.push_back({std::move(parameter), std::move(group), db});
}

// The pointer goes into exposed_, so it is valid only until the next ExposeVolume that adds an
// entry.
const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view parameter) const {
  for (const auto& e : exposed_)
    if (e.name == parameter) return &e;
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
  const Exposed* e = FindExposed(parameter);
  if (!e) return false;
  // The group clamps the value: setting 50 stores 20, and GetFloat then reports 20.
  e->group->SetVolumeDb(value);
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
  const Exposed* e = FindExposed(parameter);
  // On failure the caller's value is left as it was.
  if (!e) return false;
  value = e->group->VolumeDb();
  return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
  const Exposed* e = FindExposed(parameter);
  if (!e) return false;
  e->group->SetVolumeDb(e->defaultDb);
  return true;
}

std::shared_ptr<AudioMixer> AudioMixer::FromJson(const nlohmann::json& description,
                                                 std::string* error) {
  auto fail = [&](std::string message) -> std::shared_ptr<AudioMixer> {
    if (error) *error = std::move(message);
    return nullptr;
  };
  if (!description.is_object()) return fail("mixer description is not an object");
  auto mixer = Create(description.value("name", std::string("Mixer")));
  if (auto groups = description.find("groups"); groups != description.end()) {
    if (!groups->is_array()) return fail("\"groups\" is not an array");
    // Groups are added in array order, so a parent must already be in the mixer when its child is
    // read. This also rules out cycles.
    for (const auto& g : *groups) {
      if (!g.is_object() || !g.contains("name") || !g["name"].is_string())
        return fail("a group has no name");
      std::string parentName = g.value("parent", std::string("Master"));
      auto parent = mixer->FindGroup(parentName);
      if (!parent) return fail("group parent \"" + parentName + "\" is not an earlier group");
      // A missing or non-numeric volume counts as 0 dB, which is a gain of 1.
      float db =
          g.contains("volumeDb") && g["volumeDb"].is_number() ? g["volumeDb"].get<float>() : 0.f;
      mixer->AddGroup(g["name"].get<std::string>(), parent, db);
    }
  }
  // Comes after the groups so that any of them can be named, and so that the described volumes
  // become the defaults for ClearFloat.
  if (auto exposed = description.find("exposed"); exposed != description.end()) {
    if (!exposed->is_object()) return fail("\"exposed\" is not an object");
    for (const auto& [parameter, groupName] : exposed->items()) {
      auto group = groupName.is_string() ? mixer->FindGroup(groupName.get<std::string>()) : nullptr;
      if (!group) return fail("exposed parameter \"" + parameter + "\" names no group");
      mixer->ExposeVolume(parameter, group);
    }
  }
  return mixer;
}

}  // namespace engine

namespace engine {

std::shared_ptr<AudioMixer> AudioMixer::Load(std::string_view resourcePath) {
  // Holds strong references, so a loaded mixer and the volumes set on it last until exit. The map
  // has no lock of its own.
  static std::map<std::string, std::shared_ptr<AudioMixer>, std::less<>> loaded;
  if (auto it = loaded.find(resourcePath); it != loaded.end()) return it->second;
  auto json = Resources::LoadJson(resourcePath);
  if (!json) {
    Log::Error("Audio mixer '" + std::string(resourcePath) + "' is not among the resources");
    // Failures are not remembered: the next call for this path tries again.
    return nullptr;
  }
  std::string error;
  auto mixer = FromJson(*json, &error);
  if (!mixer) {
    Log::Error("Audio mixer '" + std::string(resourcePath) + "' is malformed: " + error);
    return nullptr;
  }
  loaded.emplace(std::string(resourcePath), mixer);
  return mixer;
}

}  // namespace engine
