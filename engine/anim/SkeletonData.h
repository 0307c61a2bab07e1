// The data of a 2D skeleton as our stand-in for a skeletal runtime knows it: its name, its
// animations in a stable order with their durations, and its skins. Read from a JSON data file:
//   {"name": "Soul", "skins": ["default", "gold"],
//    "animations": [{"name": "idle", "duration": 1.2, "pose": "idle", "color": "#8FD3FF"}]}
// "pose" (how the placeholder figure stands) and "color" are optional; without them the pose
// follows words in the animation's name and the colour is derived from the name.
// Immutable once loaded; shared between characters through shared_ptr<const SkeletonData>.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/Color.h"

namespace engine {

// How the placeholder figure stands while an animation plays.
enum class SkeletonPose {
  Idle,
  LeanLeft,
  LeanRight,
  Float,
  Rise,
  Pop,
  Nervous,
  Fall,
  Shake,
  Wave,
};

struct SkeletonAnimationData {
  std::string name;
  float duration = 1.f;  // seconds; 0 for a single pose
  SkeletonPose pose = SkeletonPose::Idle;
  Color color;
};

class SkeletonData {
 public:
  // Null with *error when the description is malformed (no name, an animation without a name,
  // a negative duration). Animations keep the file's order.
  static std::shared_ptr<const SkeletonData> FromJson(const nlohmann::json& description,
                                                      std::string* error = nullptr);
  static std::shared_ptr<const SkeletonData> FromJsonText(std::string_view text,
                                                          std::string* error = nullptr);

  // The data file at `resourcePath` among the resources, loaded once and shared. Null, with
  // an error logged, when missing or malformed. Main thread.
  static std::shared_ptr<const SkeletonData> Load(std::string_view resourcePath);

  const std::string& Name() const { return name_; }
  const std::vector<SkeletonAnimationData>& Animations() const { return animations_; }
  const std::vector<std::string>& Skins() const { return skins_; }  // never empty
  const SkeletonAnimationData* FindAnimation(std::string_view name) const;

  static SkeletonPose PoseFromName(std::string_view animationName);
  static Color ColorFromName(std::string_view animationName);

 private:
  std::string name_;
  std::vector<SkeletonAnimationData> animations_;
  std::vector<std::string> skins_;
};

// An animation reference: a small data file naming a skeleton data file and one of its
// animations: {"skeleton": "Animations/Soul/SkeletonData", "animation": "hell"}. Characters
// keep a list of them, read from a folder, and address animations by position.
struct AnimationReference {
  std::string name;          // the reference file's name
  std::string skeletonPath;  // may be empty: the reference then names an animation only
  std::string animationName;

  // Every reference in the folder and its sub-folders, ordered by relative path (so a folder
  // of "00_Hell", "01_Heaven", ... lists in that order). Malformed files are skipped with a
  // warning; a missing folder gives an empty list.
  static std::vector<AnimationReference> LoadFolder(std::string_view folder);
};

}  // namespace engine
