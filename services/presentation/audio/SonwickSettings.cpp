/*
 * Turns the JSON settings resource into a SonwickSettings object. Load fetches and parses the
 * text, then hands an object to FromJson, which reads the fields one by one, so a bad field costs
 * only itself and the rest of the asset still counts. On the way FromJson follows mixer references
 * through ResolveMixerGroup, whose mixer cache outlives a single load, and loads the clips that
 * entries name. Load answers null only when the resource has no text; content that cannot be used
 * gives an object with default values instead.
 */
#include "services/presentation/audio/SonwickSettings.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "framework/utilities/SettingsAssets.h"

namespace QW::Sonwick {
namespace {

using nlohmann::json;

// A missing key and a value that is not a string both give an empty string, without a warning, so
// callers read empty as "not set".
std::string Text(const json& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Takes the enum's number or its exact name: 1 and "AudioClip" give the same result, while 3 and
// "audioclip" give none. The caller then keeps the entry's default use type.
std::optional<AudioUseType> ParseUseType(const json& value) {
  if (value.is_number_integer()) {
    int n = value.get<int>();
    if (n >= 0 && n <= 2) return static_cast<AudioUseType>(n);
    return std::nullopt;
  }
  if (!value.is_string()) return std::nullopt;
  std::string name = value.get<std::string>();
  if (name == "ResourceName") return AudioUseType::ResourceName;
  if (name == "AudioClip") return AudioUseType::AudioClip;
  if (name == "Addressables") return AudioUseType::Addressables;
  return std::nullopt;
}

void Warn(const std::string& line) {
  engine::Log::Warning("Sonwick settings: " + line);
}

}  // namespace

std::shared_ptr<engine::AudioMixerGroup> SonwickSettings::ResolveMixerGroup(
    std::string_view reference) {
  // Kept across calls and keyed by mixer path, so references that name the same mixer share one
  // mixer object, within an asset and between loads.
  static std::map<std::string, std::shared_ptr<engine::AudioMixer>, std::less<>> mixers;
  // The last slash divides the reference, because the mixer path may hold slashes itself. An empty
  // reference or one without a slash gives null silently: a mixer group is optional.
  size_t slash = reference.rfind('/');
  if (reference.empty() || slash == std::string_view::npos) return nullptr;
  std::string path(reference.substr(0, slash));
  std::string_view groupName = reference.substr(slash + 1);
  auto it = mixers.find(path);
  if (it == mixers.end()) {
    std::shared_ptr<engine::AudioMixer> mixer;
    if (auto text = CorvellaGames::Kitsmith::Utilities::SettingsAssets::ReadText(path)) {
      // With exceptions turned off, bad text gives a discarded value instead of a throw; failure
      // is then judged by the null mixer below.
      json description = json::parse(*text, nullptr, false);
      std::string error;
      mixer = engine::AudioMixer::FromJson(description, &error);
      if (!mixer) {
        CorvellaGames::Kitsmith::Utilities::SettingsAssets::ReportInvalid(
            path, "the mixer cannot be read: " + error, "its groups are not found");
      }
    } else {
      Warn("there is no mixer " + path);
    }
    if (!mixer) return nullptr;  // not kept: a later read may find it
    it = mixers.emplace(path, mixer).first;
  }
  auto group = it->second->FindGroup(groupName);
  if (!group) Warn("the mixer " + path + " has no group " + std::string(groupName));
  return group;
}

// Never returns null: an asset that is not an object gives the defaults and no groups.
std::shared_ptr<SonwickSettings> SonwickSettings::FromJson(const json& asset) {
  auto settings = std::make_shared<SonwickSettings>();
  if (!asset.is_object()) {
    Warn("the asset is not an object; it has no groups");
    return settings;
  }
  settings->sfxMixer = ResolveMixerGroup(Text(asset, "sfxMixer"));
  settings->exposedSfxMixerValue = Text(asset, "exposedSfxMixerValue");
  settings->musicMixer = ResolveMixerGroup(Text(asset, "musicMixer"));
  settings->exposedMusicdMixerValue = Text(asset, "exposedMusicdMixerValue");
  settings->defaultMixer = ResolveMixerGroup(Text(asset, "defaultMixer"));
  settings->exposedMixerValue = Text(asset, "exposedMixerValue");
  // An absent key keeps the default silently. 0 is accepted, while -1 and 5.0 are refused with a
  // warning, since JSON reads 5.0 as a floating-point number.
  if (auto it = asset.find("InitialSourceCount"); it != asset.end()) {
    if (it->is_number_integer() && it->get<int>() >= 0)
      settings->InitialSourceCount = it->get<int>();
    else
      Warn("InitialSourceCount is not a count; 5 is used");
  }
  // Whole numbers are accepted as bounds too: [1, 1.1] is taken, but [1] is refused and the
  // default pair stays whole.
  if (auto it = asset.find("DefaultRandomRangeForPitch"); it != asset.end()) {
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
      settings->DefaultRandomRangeForPitch = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    else
      Warn("DefaultRandomRangeForPitch is not two numbers; (0.95, 1.05) is used");
  }
  if (auto it = asset.find("DefaultFadeDuration"); it != asset.end()) {
    if (it->is_number())
      settings->DefaultFadeDuration = it->get<float>();
    else
      Warn("DefaultFadeDuration is not a number; 3 is used");
  }
  auto groups = asset.find("sonwickGroups");
  if (groups == asset.end() || !groups->is_array()) return settings;
  for (const json& groupJson : *groups) {
    if (!groupJson.is_object()) {
      Warn("a group is not an object; it is left out");
      continue;
    }
    auto group = std::make_shared<SonwickGroup>();
    group->groupName = Text(groupJson, "groupName");
    auto pairs = groupJson.find("enumPairs");
    if (pairs != groupJson.end() && pairs->is_array()) {
      for (const json& pairJson : *pairs) {
        if (!pairJson.is_object()) {
          Warn("an entry of " + group->groupName + " is not an object; it is left out");
          continue;
        }
        EnumPair pair;
        pair.EnumString = Text(pairJson, "EnumString");
        if (auto id = pairJson.find("EnumID"); id != pairJson.end() && id->is_number_integer())
          pair.EnumID = id->get<int>();
        else
          Warn("the entry " + pair.EnumString + " of " + group->groupName + " has no EnumID");
        // The typed value is optional, so its absence is not logged. The contains test must come
        // before the lookup, because indexing a const object with a missing key is undefined.
        if (auto name = pairJson.find("EnumName"); name != pairJson.end() && name->is_object() &&
                                                   name->contains("value") &&
                                                   (*name)["value"].is_number_integer())
          pair.EnumName = SoundEnumValue{Text(*name, "type"), (*name)["value"].get<int>()};
        pair.ResourceName = Text(pairJson, "ResourceName");
        if (auto use = pairJson.find("usageType"); use != pairJson.end()) {
          if (auto type = ParseUseType(*use))
            pair.usageType = *type;
          else
            Warn("the entry " + pair.EnumString + " has an unknown usageType");
        }
        // The clip is loaded while the settings are read, whatever usageType says.
        if (std::string clip = Text(pairJson, "audioClip"); !clip.empty())
          pair.audioClip = engine::AudioClip::Load(clip);
        // EnumPair declares its own copy constructor and so has no move constructor: this copies
        // the entry, without isDeleted, which is still false here.
        group->enumPairs.push_back(std::move(pair));
      }
    }
    settings->sonwickGroups.push_back(std::move(group));
  }
  return settings;
}

std::shared_ptr<SonwickSettings> SonwickSettings::Load(std::string_view resourcePath) {
  auto text = CorvellaGames::Kitsmith::Utilities::SettingsAssets::ReadText(resourcePath);
  if (!text) return nullptr;
  json asset = json::parse(*text, nullptr, false);
  // A discarded value is not an object either; testing for it separately only picks the wording of
  // the report.
  if (asset.is_discarded() || !asset.is_object()) {
    CorvellaGames::Kitsmith::Utilities::SettingsAssets::ReportInvalid(
        resourcePath, asset.is_discarded() ? "not valid JSON" : "not a JSON object",
        "it has no groups");
    return std::make_shared<SonwickSettings>();
  }
  return FromJson(asset);
}

}  // namespace QW::Sonwick
