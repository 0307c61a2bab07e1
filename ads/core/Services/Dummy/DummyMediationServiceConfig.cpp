/*
 * Fills the dummy service's settings from a JSON asset, one field at a time. Deserialize runs
 * ReadJson and logs each problem it collected as a warning, while a direct caller of ReadJson gets
 * the list itself or passes null to ignore it. No problem stops the reading: a bad field is
 * skipped and the rest are still read.
 */
#include "ads/core/Services/Dummy/DummyMediationServiceConfig.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace CorvellaGames::AdlumenModule::Services::Dummy {
namespace {

using nlohmann::json;

// Copies one value if its JSON kind suits the field's type. An absent key is no problem and leaves
// the field alone; a JSON null counts as the wrong kind. Types other than bool, int32_t and double
// are checked as strings, so a field of a new type needs its own branch.
template <class T>
void Read(const json& asset, const char* name, T& field, std::vector<std::string>* problems) {
  auto it = asset.find(name);
  if (it == asset.end()) return;
  bool fits;
  // A whole number is accepted for a double, but 3.0 is refused for an int32_t because JSON
  // parsing stores it as floating point.
  if constexpr (std::is_same_v<T, bool>)
    fits = it->is_boolean();
  else if constexpr (std::is_same_v<T, int32_t>)
    fits = it->is_number_integer();
  else if constexpr (std::is_same_v<T, double>)
    fits = it->is_number();
  else
    fits = it->is_string();
  if (!fits) {
    if (problems)
      problems->push_back(std::string(name) + " has the wrong kind of value; the default is kept.");
    return;
  }
  field = it->get<T>();
}

}  // namespace

void DummyMediationServiceConfig::Deserialize(const json& asset) {
  std::vector<std::string> problems;
  ReadJson(asset, &problems);
  for (const std::string& problem : problems)
    engine::Log::Warning("DummyMediationServiceConfig: " + problem);
}

void DummyMediationServiceConfig::ReadJson(const json& asset, std::vector<std::string>* problems) {
  if (!asset.is_object()) {
    if (problems) problems->push_back("the asset is not an object; the defaults are used.");
    return;
  }
  // Keys are matched exactly, including case, and the id keys differ from their field names:
  // "BannerID" fills bannerId. A misspelt key leaves the default without a warning.
  Read(asset, "ApplicationID", applicationId, problems);
  Read(asset, "BannerID", bannerId, problems);
  Read(asset, "InterstitialID", interstitialId, problems);
  Read(asset, "RewardedVideoID", rewardedVideoId, problems);
  Read(asset, "AppOpenID", appOpenId, problems);
  Read(asset, "MrecID", mrecId, problems);
  Read(asset, "IsChildApp", isChildApp, problems);
  Read(asset, "InitializeSuccessfully", InitializeSuccessfully, problems);
  Read(asset, "LoadBannerSuccessfully", LoadBannerSuccessfully, problems);
  Read(asset, "LoadInterstitialSuccessfully", LoadInterstitialSuccessfully, problems);
  Read(asset, "LoadRewardedVideoSuccessfully", LoadRewardedVideoSuccessfully, problems);
  Read(asset, "LoadAppOpenSuccessfully", LoadAppOpenSuccessfully, problems);
  Read(asset, "LoadMrecSuccessfully", LoadMrecSuccessfully, problems);
  Read(asset, "ShowBannerSuccessfully", ShowBannerSuccessfully, problems);
  Read(asset, "ShowInterstitialSuccessfully", ShowInterstitialSuccessfully, problems);
  Read(asset, "ShowRewardedVideoSuccessfully", ShowRewardedVideoSuccessfully, problems);
  Read(asset, "ShowAppOpenSuccessfully", ShowAppOpenSuccessfully, problems);
  Read(asset, "ShowMrecSuccessfully", ShowMrecSuccessfully, problems);
  Read(asset, "GiveRewardAfterRewardedVideo", GiveRewardAfterRewardedVideo, problems);
  Read(asset, "LoadBannerDelay", LoadBannerDelay, problems);
  Read(asset, "LoadInterstitialDelay", LoadInterstitialDelay, problems);
  Read(asset, "LoadRewardedVideoDelay", LoadRewardedVideoDelay, problems);
  Read(asset, "LoadAppOpenDelay", LoadAppOpenDelay, problems);
  Read(asset, "LoadMrecDelay", LoadMrecDelay, problems);
  Read(asset, "NetworkName", NetworkName, problems);
  Read(asset, "ImpressionRevenue", ImpressionRevenue, problems);
  Read(asset, "ShowRewardedVideoOnScreen", ShowRewardedVideoOnScreen, problems);
  Read(asset, "RewardedVideoDuration", RewardedVideoDuration, problems);
}

}  // namespace CorvellaGames::AdlumenModule::Services::Dummy
