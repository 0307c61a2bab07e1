#include "ads/core/AdlumenConfig.h"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace CorvellaGames::AdlumenModule {
namespace {

using nlohmann::json;

template <class T>
bool Fits(const json& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value.is_boolean();
  } else if constexpr (std::is_same_v<T, int32_t>) {
    return value.is_number_integer();
  } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
    if (!value.is_array()) return false;
    for (const auto& e : value)
      if (!e.is_number_integer()) return false;
    return true;
  } else {
    if (!value.is_array()) return false;
    for (const auto& e : value)
      if (!e.is_string()) return false;
    return true;
  }
}

// One field by name: reads a JSON value into the field when it fits.
using FieldSetter = std::function<bool(AdlumenConfig&, const json&)>;

template <class T>
FieldSetter Field(T AdlumenConfig::*member) {
  return [member](AdlumenConfig& config, const json& value) {
    if (!Fits<T>(value)) return false;
    config.*member = value.get<T>();
    return true;
  };
}

const std::map<std::string, FieldSetter, std::less<>>& Fields() {
  using C = AdlumenConfig;
  static const std::map<std::string, FieldSetter, std::less<>> fields = {
      {"Enabled", Field(&C::enabled)},
      {"AutoLoadBannerAfterInit", Field(&C::AutoLoadBannerAfterInit)},
      {"AutoShowBannerAfterLoad", Field(&C::AutoShowBannerAfterLoad)},
      {"BannerEcpmEventThresholds", Field(&C::BannerEcpmEventThresholds)},
      {"BannerCumulativeRevenueEventThresholds", Field(&C::BannerCumulativeRevenueEventThresholds)},
      {"CustomBannerRevenueEventsToFirebase", Field(&C::CustomBannerRevenueEventsToFirebase)},
      {"AutoLoadInterstitialAfterInit", Field(&C::AutoLoadInterstitialAfterInit)},
      {"AutoLoadInterstitialAfterClose", Field(&C::AutoLoadInterstitialAfterClose)},
      {"FirstInterstitialShowCap", Field(&C::FirstInterstitialShowCap)},
      {"RewardedVideoInterstitialCap", Field(&C::RewardedVideoInterstitialCap)},
      {"InterstitialShowCap", Field(&C::InterstitialShowCap)},
      {"InterstitialEcpmEventThresholds", Field(&C::InterstitialEcpmEventThresholds)},
      {"InterstitialCumulativeRevenueEventThresholds",
       Field(&C::InterstitialCumulativeRevenueEventThresholds)},
      {"CustomInterstitialRevenueEventsToFirebase",
       Field(&C::CustomInterstitialRevenueEventsToFirebase)},
      {"AutoLoadRewardedVideoAfterInit", Field(&C::AutoLoadRewardedVideoAfterInit)},
      {"AutoLoadRewardedVideoAfterClose", Field(&C::AutoLoadRewardedVideoAfterClose)},
      {"RewardedVideoEcpmEventThresholds", Field(&C::RewardedVideoEcpmEventThresholds)},
      {"RewardedVideoCumulativeRevenueEventThresholds",
       Field(&C::RewardedVideoCumulativeRevenueEventThresholds)},
      {"CustomRewardedVideoRevenueEventsToFirebase",
       Field(&C::CustomRewardedVideoRevenueEventsToFirebase)},
      {"AutoLoadAppOpenAfterInit", Field(&C::AutoLoadAppOpenAfterInit)},
      {"AutoLoadAppOpenAfterClose", Field(&C::AutoLoadAppOpenAfterClose)},
      {"FirstAppOpenShowCap", Field(&C::FirstAppOpenShowCap)},
      {"AppOpenShowCap", Field(&C::AppOpenShowCap)},
      {"AppOpenEcpmEventThresholds", Field(&C::AppOpenEcpmEventThresholds)},
      {"AppOpenCumulativeRevenueEventThresholds",
       Field(&C::AppOpenCumulativeRevenueEventThresholds)},
      {"CustomAppOpenRevenueEventsToFirebase", Field(&C::CustomAppOpenRevenueEventsToFirebase)},
      {"AutoLoadMrecAfterInit", Field(&C::AutoLoadMrecAfterInit)},
      {"MrecEcpmEventThresholds", Field(&C::MrecEcpmEventThresholds)},
      {"MrecCumulativeRevenueEventThresholds", Field(&C::MrecCumulativeRevenueEventThresholds)},
      {"CustomMrecRevenueEventsToFirebase", Field(&C::CustomMrecRevenueEventsToFirebase)},
      {"FullscreenAdWrapperEnabled", Field(&C::FullscreenAdWrapperEnabled)},
      {"FullscreenAdWrapperIntersBeforeForcedRewarded",
       Field(&C::FullscreenAdWrapperIntersBeforeForcedRewarded)},
      {"CumulativeEcpmEvents", Field(&C::CumulativeEcpmEvents)},
      {"MaxEcpmThreshold", Field(&C::MaxEcpmThreshold)},
      {"SendEcpmEventsToAdjust", Field(&C::SendEcpmEventsToAdjust)},
      {"SendAdRevenueEventsToAdjust", Field(&C::SendAdRevenueEventsToAdjust)},
      {"SendCumulativeRevenueEventsToAdjust", Field(&C::SendCumulativeRevenueEventsToAdjust)},
      {"SendEcpmEventsToFirebase", Field(&C::SendEcpmEventsToFirebase)},
      {"SendAdRevenueEventsToFirebase", Field(&C::SendAdRevenueEventsToFirebase)},
      {"SendCumulativeRevenueEventsToFirebase", Field(&C::SendCumulativeRevenueEventsToFirebase)},
      {"OpenMediationDebuggerOnTestDevices", Field(&C::OpenMediationDebuggerOnTestDevices)},
      {"TestDeviceIds", Field(&C::TestDeviceIds)},
      {"AdImpressionCountEventThresholds", Field(&C::AdImpressionCountEventThresholds)},
  };
  return fields;
}

}  // namespace

const std::vector<AdlumenConfig::RemoteField>& AdlumenConfig::RemoteFields() {
  static const std::vector<RemoteField> fields = {
      {"adsEnabled", "Enabled", false},
      {"autoLoadBannerAfterInit", "AutoLoadBannerAfterInit", false},
      {"autoShowBannerAfterLoad", "AutoShowBannerAfterLoad", false},
      {"autoLoadInterstitialAfterInit", "AutoLoadInterstitialAfterInit", false},
      {"autoLoadInterstitialAfterClose", "AutoLoadInterstitialAfterClose", false},
      {"firstInterstitialShowCap", "FirstInterstitialShowCap", false},
      {"rewardedVideoInterstitialCap", "RewardedVideoInterstitialCap", false},
      {"interstitialShowCap", "InterstitialShowCap", false},
      {"autoLoadRewardedVideoAfterInit", "AutoLoadRewardedVideoAfterInit", false},
      {"autoLoadRewardedVideoAfterClose", "AutoLoadRewardedVideoAfterClose", false},
      {"autoLoadAppOpenAfterInit", "AutoLoadAppOpenAfterInit", false},
      {"autoLoadAppOpenAfterClose", "AutoLoadAppOpenAfterClose", false},
      {"firstAppOpenShowCap", "FirstAppOpenShowCap", false},
      {"appOpenShowCap", "AppOpenShowCap", false},
      {"autoLoadMrecAfterInit", "AutoLoadMrecAfterInit", false},
      {"fullscreenAdWrapperEnabled", "FullscreenAdWrapperEnabled", false},
      {"fullscreenAdWrapperIntersBeforeForcedRewarded",
       "FullscreenAdWrapperIntersBeforeForcedRewarded", false},
      {"sendEcpmEventsToAdjust", "SendEcpmEventsToAdjust", false},
      {"sendAdRevenueEventsToAdjust", "SendAdRevenueEventsToAdjust", false},
      {"sendCumulativeRevenueEventsToAdjust", "SendCumulativeRevenueEventsToAdjust", false},
      {"sendEcpmEventsToFirebase", "SendEcpmEventsToFirebase", false},
      {"sendAdRevenueEventsToFirebase", "SendAdRevenueEventsToFirebase", false},
      {"sendCumulativeRevenueEventsToFirebase", "SendCumulativeRevenueEventsToFirebase", false},
      {"openMediationDebuggerOnTestDevices", "OpenMediationDebuggerOnTestDevices", false},
      {"adsTestDevices", "TestDeviceIds", true},
  };
  return fields;
}

void AdlumenConfig::Deserialize(const json& asset) {
  ModuleConfig::Deserialize(asset);
  std::vector<std::string> problems;
  ReadJson(asset, &problems);
  for (const std::string& problem : problems) engine::Log::Warning("AdlumenConfig: " + problem);
}

void AdlumenConfig::ReadJson(const json& asset, std::vector<std::string>* problems) {
  if (!asset.is_object()) {
    if (problems) problems->push_back("the asset is not an object; the defaults are used.");
    return;
  }
  for (auto it = asset.begin(); it != asset.end(); ++it) {
    auto field = Fields().find(it.key());
    if (field == Fields().end()) continue;  // AutoInitialize and fields of other readers
    if (!field->second(*this, it.value()) && problems)
      problems->push_back(it.key() + " has the wrong kind of value; the default is kept.");
  }
}

bool AdlumenConfig::ApplyRemoteValue(std::string_view key, const json& value) {
  for (const RemoteField& remote : RemoteFields()) {
    if (key != remote.key) continue;
    json parsed = value;
    if (remote.json && value.is_string()) {
      parsed = json::parse(value.get<std::string>(), nullptr, false);
      if (parsed.is_discarded()) return false;
    }
    return Fields().at(remote.field)(*this, parsed);
  }
  return false;
}

}  // namespace CorvellaGames::AdlumenModule
