// The dummy mediation service's settings asset ("Config/DummyMediationServiceConfig"): the
// contract's ad unit ids, a switch per outcome (start, each kind's load and show, the reward),
// each kind's load delay, and what its ads look like (network name, revenue per impression,
// the rewarded video's length on screen). A new asset holds the defaults below; the stored
// asset's values win. Read on the main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "ads/core/IMediationService.h"

namespace CorvellaGames::AdlumenModule::Services::Dummy {

class DummyMediationServiceConfig : public IMediationServiceConfig,
                                    public virtual AdConfigs::IAppOpenAdConfig,
                                    public virtual AdConfigs::IMrecAdConfig {
 public:
  std::string ApplicationID() const override { return applicationId; }
  std::string BannerID() const override { return bannerId; }
  std::string InterstitialID() const override { return interstitialId; }
  std::string RewardedVideoID() const override { return rewardedVideoId; }
  std::string AppOpenID() const override { return appOpenId; }
  std::string MrecID() const override { return mrecId; }
  bool IsChildApp() const override { return isChildApp; }

  std::string applicationId;
  std::string bannerId;
  std::string interstitialId;
  std::string rewardedVideoId;
  std::string appOpenId;
  std::string mrecId;
  bool isChildApp = false;

  bool InitializeSuccessfully = true;
  bool LoadBannerSuccessfully = true;
  bool LoadInterstitialSuccessfully = true;
  bool LoadRewardedVideoSuccessfully = true;
  bool LoadAppOpenSuccessfully = true;
  bool LoadMrecSuccessfully = true;
  bool ShowBannerSuccessfully = true;
  bool ShowInterstitialSuccessfully = true;
  bool ShowRewardedVideoSuccessfully = true;
  bool ShowAppOpenSuccessfully = true;
  bool ShowMrecSuccessfully = true;
  // The reward flag of a rewarded close when no player watches (headless runs, or the video is
  // not put on screen).
  bool GiveRewardAfterRewardedVideo = true;
  int32_t LoadBannerDelay = 3;  // seconds
  int32_t LoadInterstitialDelay = 3;
  int32_t LoadRewardedVideoDelay = 3;
  int32_t LoadAppOpenDelay = 3;
  int32_t LoadMrecDelay = 3;

  // The network named in the ads' records, and what each impression pays (US dollars).
  std::string NetworkName = "DummyNetwork";
  double ImpressionRevenue = 0.005;
  // Windowed runs put the rewarded video on screen for this many seconds: watched to the end
  // it earns the reward, closed early it does not. Off (or headless): it closes at once with
  // GiveRewardAfterRewardedVideo.
  bool ShowRewardedVideoOnScreen = true;
  int32_t RewardedVideoDuration = 5;

  // Reads the fields the asset names; a value of the wrong kind keeps the default (a warning).
  void Deserialize(const nlohmann::json& json);
  void ReadJson(const nlohmann::json& asset, std::vector<std::string>* problems = nullptr);
};

}  // namespace CorvellaGames::AdlumenModule::Services::Dummy
