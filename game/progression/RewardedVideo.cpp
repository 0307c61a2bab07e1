/*
 * Routes a request for a rewarded video to the installed back end or, when none is set, to the ad
 * facade.
 */
#include "game/progression/RewardedVideo.h"

#include "ads/core/Adlumen.h"
#include "ads/core/FacadeFullScreenAds.h"

namespace {
RewardedVideo::Backend& CurrentBackend() {
  // Built on first use, so SetBackend works even during static initialisation; it starts empty,
  // which selects the facade.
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
  CorvellaGames::AdlumenModule::Adlumen::RewardedVideo().Show(std::move(onSuccess),
                                                              std::move(onFail), tag);
}

void RewardedVideo::SetBackend(Backend backend) {
  CurrentBackend() = std::move(backend);
}
