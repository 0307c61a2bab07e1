#include "game/progression/RewardedVideo.h"

#include "engine/Log.h"

namespace {
RewardedVideo::Backend& CurrentBackend() {
  static RewardedVideo::Backend backend;
  return backend;
}
}  // namespace

void RewardedVideo::Show(std::function<void()> onSuccess, std::function<void()> onFail,
                         const std::string& tag) {
  if (auto& backend = CurrentBackend()) {
    backend(std::move(onSuccess), std::move(onFail), tag);
    return;
  }
  engine::Log::Warning("Rewarded video " + tag + ": no ad module is running; the video fails");
  if (onFail) onFail();
}

void RewardedVideo::SetBackend(Backend backend) {
  CurrentBackend() = std::move(backend);
}
