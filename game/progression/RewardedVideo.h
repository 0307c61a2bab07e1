// The claim meter's and the flying reward's way to a rewarded video: Show asks for one and
// hears exactly one answer on the main thread (success when the video was watched to its
// reward, else failure). The back end is the ad facade once the game's ad module is running;
// tests and tools install their own with SetBackend. With no back end the request fails at
// once (logged). Main thread only.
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
