// The claim meter's and the flying reward's way to a rewarded video: Show asks for one and
// hears exactly one answer on the main thread (success when the video was watched to its
// reward, else failure), in a later frame. The back end is the ad facade's rewarded unit
// (Adlumen); tests and tools install their own with SetBackend. Main thread only.
#pragma once

#include <functional>
#include <string>

class RewardedVideo {
 public:
  using Backend = std::function<void(std::function<void()> onSuccess, std::function<void()> onFail,
                                     const std::string& tag)>;

  static void Show(std::function<void()> onSuccess, std::function<void()> onFail,
                   const std::string& tag);
  // Replaces the back end; an empty one restores the default.
  static void SetBackend(Backend backend);
};
