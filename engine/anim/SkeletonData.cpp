/*
 * Turns JSON text into immutable skeleton data and reads the small files that refer to animations.
 * Load looks in a cache first, then passes the resource's text through FromJsonText to FromJson,
 * which checks every field it needs and fills in poses and colours the file leaves out. Error
 * messages travel back up through the error pointer, and Load logs them. Skeleton data is accepted
 * or rejected as a whole, whereas a bad reference file is skipped on its own.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
  // for non-ASCII bytes.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Pairs a lower-case fragment with a pose. Fragments match anywhere in a name, so table order
// settles overlaps: "popup" contains both "pop" and "up" and becomes Pop because "pop" stands
// earlier.
struct PoseWord {
  const char* word;
  SkeletonPose pose;
};
// Checked in order: the first word found in the name decides.
constexpr PoseWord kPoseWords[] = {
    {"hell", SkeletonPose::LeanLeft},    {"left", SkeletonPose::LeanLeft},
    {"heaven", SkeletonPose::LeanRight}, {"right", SkeletonPose::LeanRight},
    {"air", SkeletonPose::Float},        {"float", SkeletonPose::Float},
    {"fly", SkeletonPose::Float},        {"pop", SkeletonPose::Pop},
    {"appear", SkeletonPose::Pop},       {"up", SkeletonPose::Rise},
    {"rise", SkeletonPose::Rise},        {"nervous", SkeletonPose::Nervous},
    {"scared", SkeletonPose::Nervous},   {"die", SkeletonPose::Fall},
    {"dead", SkeletonPose::Fall},        {"fall", SkeletonPose::Fall},
    {"electric", SkeletonPose::Shake},   {"freeze", SkeletonPose::Shake},
    {"press", SkeletonPose::Shake},      {"shake", SkeletonPose::Shake},
    {"wave", SkeletonPose::Wave},        {"open", SkeletonPose::Wave},
    {"splash", SkeletonPose::Pop},
};

// The index of a name is cast straight to SkeletonPose, so this list must keep the enum's order
// and length. A pose inserted in only one of them would shift the meaning of those after it.
constexpr const char* kPoseNames[] = {"idle", "leanLeft", "leanRight", "float", "rise",
                                      "pop",  "nervous",  "fall",      "shake", "wave"};

// Accepts a seven-character string such as "#8FD3FF", or an array of three or four numbers. Array
// values are taken as they are, without a range check. On failure out keeps its previous value.
bool ParseColor(const nlohmann::json& value, Color& out) {
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    if (text.size() != 7 || text[0] != '#') return false;
    // std::stoul throws when it finds no hexadecimal digits; catching it here turns that into an
    // ordinary false.
    try {
      out = Color::Hex(uint32_t(std::stoul(text.substr(1), nullptr, 16)));
    } catch (...) {
      return false;
    }
    return true;
  }
  if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    // Alpha stays 1 when the array has only three numbers.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < value.size(); ++i) {
      if (!value[i].is_number()) return false;
      c[i] = value[i].get<float>();
    }
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
  }
  return false;
}

}  // namespace

// Ignores case, and falls back to Idle when no word matches, which includes an empty name.
SkeletonPose SkeletonData::PoseFromName(std::string_view animationName) {
  const std::string name = Lower(animationName);
  for (const auto& [word, pose] : kPoseWords)
    if (name.find(word) != std::string::npos) return pose;
  return SkeletonPose::Idle;
}

Color SkeletonData::ColorFromName(std::string_view animationName) {
  // A stable, light colour per name so that two animations of one figure look different.
  uint32_t hash = 2166136261u;
  // Hashing the lower-cased name gives "Idle" and "idle" the same colour. The unsigned
  // multiplication wraps on overflow, which is well defined.
  for (char c : Lower(animationName)) hash = (hash ^ uint8_t(c)) * 16777619u;
  // Only the hue depends on the name, with 360 possible values, so two names can still share a
  // colour. Saturation and brightness are fixed.
  const float hue = float(hash % 360);
  const float s = 0.55f, v = 0.9f;
  // Standard HSV to RGB conversion: c is the strongest channel, x the middle one, and m lifts all
  // three. A hue of 90 gives c = 0.495, x = 0.2475 and m = 0.405, so case 1 returns about (0.65,
  // 0.9, 0.41).
  const float c = v * s;
  const float x = c * (1.f - std::abs(std::fmod(hue / 60.f, 2.f) - 1.f));
  const float m = v - c;
  float r = 0, g = 0, b = 0;
  switch (int(hue / 60.f)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    // Hue stays below 360, so this is the last sector, 300 to 359.
    default:
      r = c, b = x;
      break;
  }
  return {r + m, g + m, b + m, 1.f};
}

// Exact, case-sensitive match; with duplicate names the first in file order wins. The pointer
// refers into this object, so it must not outlive the data.
const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view name) const {
  for (const auto& animation : animations_)
    if (animation.name == name) return &animation;
  return nullptr;
}

std::shared_ptr<const SkeletonData> SkeletonData::FromJson(const nlohmann::json& description,
                                                           std::string* error) {
  // Every rejection leaves through here, dropping the partly filled data so that callers never
  // receive it.
  auto fail = [&](std::string message) -> std::shared_ptr<const SkeletonData> {
    if (error) *error = std::move(message);
    return nullptr;
  };
  if (!description.is_object()) return fail("skeleton data is not an object");
  auto data = std::make_shared<SkeletonData>();
  // Presence is tested before indexing, because operator[] on a const JSON object must not be
  // given a missing key.
  if (!description.contains("name") || !description["name"].is_string())
    return fail("skeleton data has no \"name\"");
  data->name_ = description["name"].get<std::string>();
  if (auto skins = description.find("skins"); skins != description.end()) {
    if (!skins->is_array()) return fail("\"skins\" is not an array");
    // Entries that are not strings are skipped without failing the load.
    for (const auto& skin : *skins)
      if (skin.is_string()) data->skins_.push_back(skin.get<std::string>());
  }
  // Keeps the skin list non-empty, which lets SkeletonAnimation::Draw call front() unchecked.
  if (data->skins_.empty()) data->skins_.push_back("default");
  // A file without "animations" is valid and gives an empty list.
  if (auto animations = description.find("animations"); animations != description.end()) {
    if (!animations->is_array()) return fail("\"animations\" is not an array");
    for (const auto& a : *animations) {
      if (!a.is_object() || !a.contains("name") || !a["name"].is_string())
        return fail("an animation of \"" + data->name_ + "\" has no name");
      SkeletonAnimationData animation;
      animation.name = a["name"].get<std::string>();
      if (a.contains("duration")) {
        // Zero is allowed and means a single pose; a missing duration keeps the default of 1
        // second.
        if (!a["duration"].is_number() || a["duration"].get<float>() < 0.f)
          return fail("animation \"" + animation.name + "\" has a bad duration");
        animation.duration = a["duration"].get<float>();
      }
      // The name supplies the pose first, and an explicit "pose" replaces it only on an exact
      // match, so an unknown word leaves the derived pose in place.
      animation.pose = PoseFromName(animation.name);
      if (a.contains("pose") && a["pose"].is_string()) {
        const std::string pose = a["pose"].get<std::string>();
        for (size_t i = 0; i < std::size(kPoseNames); ++i)
          if (pose == kPoseNames[i]) animation.pose = SkeletonPose(i);
      }
      // The derived colour is only a default; unlike an unknown pose, a malformed "color" rejects
      // the whole file.
      animation.color = ColorFromName(animation.name);
      if (a.contains("color") && !ParseColor(a["color"], animation.color))
        return fail("animation \"" + animation.name + "\" has a bad colour");
      data->animations_.push_back(std::move(animation));
    }
  }
  return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::FromJsonText(std::string_view text,
                                                               std::string* error) {
  // With exceptions off, a syntax error comes back as a discarded value, tested next.
  auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    if (error) *error = "skeleton data is not valid JSON";
    return nullptr;
  }
  return FromJson(json, error);
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view resourcePath) {
  // Keeps each loaded skeleton alive until the program ends. std::less<> allows a lookup by
  // string_view without building a string. There is no lock, hence the main-thread rule.
  static std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> loaded;
  if (auto it = loaded.find(resourcePath); it != loaded.end()) return it->second;
  auto asset = Resources::LoadText(resourcePath);
  if (!asset) {
    Log::Error("Skeleton data '" + std::string(resourcePath) + "' is not among the resources");
    return nullptr;
  }
  std::string error;
  auto data = FromJsonText(asset->text, &error);
  if (!data) {
    Log::Error("Skeleton data '" + std::string(resourcePath) + "' is malformed: " + error);
    return nullptr;
  }
  // Only successes are stored, so a missing or malformed file is tried, and logged, again on the
  // next call.
  loaded.emplace(std::string(resourcePath), data);
  return data;
}

std::vector<AnimationReference> AnimationReference::LoadFolder(std::string_view folder) {
  std::vector<AnimationReference> references;
  for (const TextAsset& asset : Resources::LoadAllTexts(folder)) {
    auto json = nlohmann::json::parse(asset.text, nullptr, /*allow_exceptions=*/false);
    // Text that fails to parse is not an object either, so this one test also covers invalid JSON.
    if (!json.is_object() || !json.contains("animation") || !json["animation"].is_string()) {
      Log::Warning("Animation reference '" + asset.path + "' has no \"animation\"; skipped");
      continue;
    }
    AnimationReference reference;
    reference.name = asset.name;
    reference.animationName = json["animation"].get<std::string>();
    // A missing or non-string "skeleton" is not an error; the path just stays empty.
    if (json.contains("skeleton") && json["skeleton"].is_string())
      reference.skeletonPath = json["skeleton"].get<std::string>();
    references.push_back(std::move(reference));
  }
  return references;
}

}  // namespace engine
