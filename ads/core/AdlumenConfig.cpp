/*
 * Loads the ad settings from a JSON asset, restores their defaults and lists the fields that
 * remote settings may change. Two tables keyed by asset field name do the work: Fields holds the
 * setters used for reading, and the table in ReadBack holds the matching getters. RestoreDefaults
 * joins them by reading each field from a fresh asset as JSON and passing it to the setter. A name
 * added to Fields must therefore be added to ReadBack as well. Values of the wrong kind are
 * refused field by field, so one bad entry does not stop the rest from loading.
 */
#include "ads/core/AdlumenConfig.h"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace CorvellaGames::AdlumenModule {
namespace {

using nlohmann::json;

// Chooses a strict test from the field's own type, at compile time. It guards get, which converts
// between number kinds: without the test, 2.7 read as int32_t would silently become 2.
template <class T>
bool Fits(const json& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value.is_boolean();
  } else if constexpr (std::is_same_v<T, int32_t>) {
    // Refuses any number written as a fraction, so 30 passes and 30.0 does not.
    return value.is_number_integer();
  } else if constexpr (std::is_same_v<T, std::vector<int32_t>>) {
    if (!value.is_array()) return false;
    // One wrong element refuses the whole list, so a field is never half filled. An empty list
    // passes.
    for (const auto& e : value)
      if (!e.is_number_integer()) return false;
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return value.is_string();
  } else {
    // Any type without a branch above is tested as a list of strings. A field of a new type, such
    // as double, needs its own branch or its values will be refused.
    if (!value.is_array()) return false;
    for (const auto& e : value)
      if (!e.is_string()) return false;
    return true;
  }
}

// The JSON of one field of an asset, by its name.
using FieldGetter = std::function<json(const AdlumenConfig&)>;
// Binds a pointer to member, so one template serves every field type. The result is a JSON copy of
// the value at the time of the call, not a view of the field.
template <class T>
FieldGetter Getter(T AdlumenConfig::*member) {
  return [member](const AdlumenConfig& config) { return json(config.*member); };
}

// One field by name: reads a JSON value into the field when it fits.
using FieldSetter = std::function<bool(AdlumenConfig&, const json&)>;

// Builds the setter for one field. The setter returns false and leaves the field untouched when
// the value has the wrong kind, which lets ReadJson report it and go on.
template <class T>
FieldSetter Field(T AdlumenConfig::*member) {
  return [member](AdlumenConfig& config, const json& value) {
    // Has to precede get, which throws on kinds it cannot convert, such as a string read into a
    // number.
    if (!Fits<T>(value)) return false;
    config.*member = value.get<T>();
    return true;
  };
}

// The table is built on the first call and shared afterwards. Its keys are the names used in the
// asset, compared with letter case; "Enabled" fills the member enabled. AutoInitialize is left
// out, so code that walks this table has to handle it separately.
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
      {"MediationService", Field(&C::MediationService)},
  };
  return fields;
}

// Declared here and defined in the second unnamed namespace below, which within one source file is
// the same namespace.
json ReadBack(const AdlumenConfig& config, const std::string& name);

}  // namespace

// Registers the remotely adjustable fields, each with its remote key, its asset name and the
// member. The remote key is the asset name with a small first letter, except "adsEnabled" and
// "adsTestDevices". Fields not listed, such as the event thresholds and MediationService, are not
// registered for remote change. This runs in the constructor body, when the members already hold
// their initial values.
AdlumenConfig::AdlumenConfig() {
  remoteFields_.Add("adsEnabled", "Enabled", enabled)
      .Add("autoLoadBannerAfterInit", "AutoLoadBannerAfterInit", AutoLoadBannerAfterInit)
      .Add("autoShowBannerAfterLoad", "AutoShowBannerAfterLoad", AutoShowBannerAfterLoad)
      .Add("autoLoadInterstitialAfterInit", "AutoLoadInterstitialAfterInit",
           AutoLoadInterstitialAfterInit)
      .Add("autoLoadInterstitialAfterClose", "AutoLoadInterstitialAfterClose",
           AutoLoadInterstitialAfterClose)
      .Add("firstInterstitialShowCap", "FirstInterstitialShowCap", FirstInterstitialShowCap)
      .Add("rewardedVideoInterstitialCap", "RewardedVideoInterstitialCap",
           RewardedVideoInterstitialCap)
      .Add("interstitialShowCap", "InterstitialShowCap", InterstitialShowCap)
      .Add("autoLoadRewardedVideoAfterInit", "AutoLoadRewardedVideoAfterInit",
           AutoLoadRewardedVideoAfterInit)
      .Add("autoLoadRewardedVideoAfterClose", "AutoLoadRewardedVideoAfterClose",
           AutoLoadRewardedVideoAfterClose)
      .Add("autoLoadAppOpenAfterInit", "AutoLoadAppOpenAfterInit", AutoLoadAppOpenAfterInit)
      .Add("autoLoadAppOpenAfterClose", "AutoLoadAppOpenAfterClose", AutoLoadAppOpenAfterClose)
      .Add("firstAppOpenShowCap", "FirstAppOpenShowCap", FirstAppOpenShowCap)
      .Add("appOpenShowCap", "AppOpenShowCap", AppOpenShowCap)
      .Add("autoLoadMrecAfterInit", "AutoLoadMrecAfterInit", AutoLoadMrecAfterInit)
      .Add("fullscreenAdWrapperEnabled", "FullscreenAdWrapperEnabled", FullscreenAdWrapperEnabled)
      .Add("fullscreenAdWrapperIntersBeforeForcedRewarded",
           "FullscreenAdWrapperIntersBeforeForcedRewarded",
           FullscreenAdWrapperIntersBeforeForcedRewarded)
      .Add("sendEcpmEventsToAdjust", "SendEcpmEventsToAdjust", SendEcpmEventsToAdjust)
      .Add("sendAdRevenueEventsToAdjust", "SendAdRevenueEventsToAdjust",
           SendAdRevenueEventsToAdjust)
      .Add("sendCumulativeRevenueEventsToAdjust", "SendCumulativeRevenueEventsToAdjust",
           SendCumulativeRevenueEventsToAdjust)
      .Add("sendEcpmEventsToFirebase", "SendEcpmEventsToFirebase", SendEcpmEventsToFirebase)
      .Add("sendAdRevenueEventsToFirebase", "SendAdRevenueEventsToFirebase",
           SendAdRevenueEventsToFirebase)
      .Add("sendCumulativeRevenueEventsToFirebase", "SendCumulativeRevenueEventsToFirebase",
           SendCumulativeRevenueEventsToFirebase)
      .Add("openMediationDebuggerOnTestDevices", "OpenMediationDebuggerOnTestDevices",
           OpenMediationDebuggerOnTestDevices)
      .AddJson("adsTestDevices", "TestDeviceIds", TestDeviceIds, /*useAsDefault=*/false,
               "String[]");
}

namespace {
// Returns one field of the given asset as JSON, found by its asset name. The name must be in the
// table.
json ReadBack(const AdlumenConfig& config, const std::string& name) {
  using C = AdlumenConfig;
  // Has to hold every name that Fields holds. Both tables point at the same members, so a value
  // read here has the type that the setter of the same name writes.
  static const std::map<std::string, FieldGetter, std::less<>> getters = {
      {"Enabled", Getter(&C::enabled)},
      {"AutoLoadBannerAfterInit", Getter(&C::AutoLoadBannerAfterInit)},
      {"AutoShowBannerAfterLoad", Getter(&C::AutoShowBannerAfterLoad)},
      {"BannerEcpmEventThresholds", Getter(&C::BannerEcpmEventThresholds)},
      {"BannerCumulativeRevenueEventThresholds",
       Getter(&C::BannerCumulativeRevenueEventThresholds)},
      {"CustomBannerRevenueEventsToFirebase", Getter(&C::CustomBannerRevenueEventsToFirebase)},
      {"AutoLoadInterstitialAfterInit", Getter(&C::AutoLoadInterstitialAfterInit)},
      {"AutoLoadInterstitialAfterClose", Getter(&C::AutoLoadInterstitialAfterClose)},
      {"FirstInterstitialShowCap", Getter(&C::FirstInterstitialShowCap)},
      {"RewardedVideoInterstitialCap", Getter(&C::RewardedVideoInterstitialCap)},
      {"InterstitialShowCap", Getter(&C::InterstitialShowCap)},
      {"InterstitialEcpmEventThresholds", Getter(&C::InterstitialEcpmEventThresholds)},
      {"InterstitialCumulativeRevenueEventThresholds",
       Getter(&C::InterstitialCumulativeRevenueEventThresholds)},
      {"CustomInterstitialRevenueEventsToFirebase",
       Getter(&C::CustomInterstitialRevenueEventsToFirebase)},
      {"AutoLoadRewardedVideoAfterInit", Getter(&C::AutoLoadRewardedVideoAfterInit)},
      {"AutoLoadRewardedVideoAfterClose", Getter(&C::AutoLoadRewardedVideoAfterClose)},
      {"RewardedVideoEcpmEventThresholds", Getter(&C::RewardedVideoEcpmEventThresholds)},
      {"RewardedVideoCumulativeRevenueEventThresholds",
       Getter(&C::RewardedVideoCumulativeRevenueEventThresholds)},
      {"CustomRewardedVideoRevenueEventsToFirebase",
       Getter(&C::CustomRewardedVideoRevenueEventsToFirebase)},
      {"AutoLoadAppOpenAfterInit", Getter(&C::AutoLoadAppOpenAfterInit)},
      {"AutoLoadAppOpenAfterClose", Getter(&C::AutoLoadAppOpenAfterClose)},
      {"FirstAppOpenShowCap", Getter(&C::FirstAppOpenShowCap)},
      {"AppOpenShowCap", Getter(&C::AppOpenShowCap)},
      {"AppOpenEcpmEventThresholds", Getter(&C::AppOpenEcpmEventThresholds)},
      {"AppOpenCumulativeRevenueEventThresholds",
       Getter(&C::AppOpenCumulativeRevenueEventThresholds)},
      {"CustomAppOpenRevenueEventsToFirebase", Getter(&C::CustomAppOpenRevenueEventsToFirebase)},
      {"AutoLoadMrecAfterInit", Getter(&C::AutoLoadMrecAfterInit)},
      {"MrecEcpmEventThresholds", Getter(&C::MrecEcpmEventThresholds)},
      {"MrecCumulativeRevenueEventThresholds", Getter(&C::MrecCumulativeRevenueEventThresholds)},
      {"CustomMrecRevenueEventsToFirebase", Getter(&C::CustomMrecRevenueEventsToFirebase)},
      {"FullscreenAdWrapperEnabled", Getter(&C::FullscreenAdWrapperEnabled)},
      {"FullscreenAdWrapperIntersBeforeForcedRewarded",
       Getter(&C::FullscreenAdWrapperIntersBeforeForcedRewarded)},
      {"CumulativeEcpmEvents", Getter(&C::CumulativeEcpmEvents)},
      {"MaxEcpmThreshold", Getter(&C::MaxEcpmThreshold)},
      {"SendEcpmEventsToAdjust", Getter(&C::SendEcpmEventsToAdjust)},
      {"SendAdRevenueEventsToAdjust", Getter(&C::SendAdRevenueEventsToAdjust)},
      {"SendCumulativeRevenueEventsToAdjust", Getter(&C::SendCumulativeRevenueEventsToAdjust)},
      {"SendEcpmEventsToFirebase", Getter(&C::SendEcpmEventsToFirebase)},
      {"SendAdRevenueEventsToFirebase", Getter(&C::SendAdRevenueEventsToFirebase)},
      {"SendCumulativeRevenueEventsToFirebase", Getter(&C::SendCumulativeRevenueEventsToFirebase)},
      {"OpenMediationDebuggerOnTestDevices", Getter(&C::OpenMediationDebuggerOnTestDevices)},
      {"TestDeviceIds", Getter(&C::TestDeviceIds)},
      {"AdImpressionCountEventThresholds", Getter(&C::AdImpressionCountEventThresholds)},
      {"MediationService", Getter(&C::MediationService)},
  };
  // Unlike find, at throws std::out_of_range for an unknown name, so a field missing from this
  // table shows up as soon as RestoreDefaults reaches it.
  return getters.at(name)(config);
}
}  // namespace

// Goes through the tables rather than assigning the whole object, so only the listed fields and
// AutoInitialize change. If an asset set InterstitialShowCap to 90, the getter reads the initial
// value from the fresh object and the setter writes it over the 90.
void AdlumenConfig::RestoreDefaults() {
  const AdlumenConfig defaults;
  // Copied by hand because Fields has no entry for it. Another field kept out of the tables would
  // need its own line here.
  AutoInitialize = defaults.AutoInitialize;
  for (const auto& [name, setter] : Fields()) setter(*this, ReadBack(defaults, name));
}

// The base class reads its part first, then ReadJson fills the fields of this class. Problems are
// gathered and logged one warning each, so a faulty asset still yields usable settings.
void AdlumenConfig::Deserialize(const json& asset) {
  ModuleConfig::Deserialize(asset);
  std::vector<std::string> problems;
  ReadJson(asset, &problems);
  for (const std::string& problem : problems) engine::Log::Warning("AdlumenConfig: " + problem);
}

// Walks the asset's keys, not the table, so a field the asset leaves out keeps the value it has
// now: the default on a new object, or the earlier value on one already read. Given
// RewardedVideoInterstitialCap as 30 and TestDeviceIds as the single string "abc", the cap becomes
// 30 and the list is reported and left as it was. The problems list may be null when the caller
// wants no report.
void AdlumenConfig::ReadJson(const json& asset, std::vector<std::string>* problems) {
  // Also catches a null value. It is needed because asking an iterator for its key throws when the
  // JSON is an array or a plain value.
  if (!asset.is_object()) {
    if (problems) problems->push_back("the asset is not an object; the defaults are used.");
    return;
  }
  for (auto it = asset.begin(); it != asset.end(); ++it) {
    auto field = Fields().find(it.key());
    if (field == Fields().end()) continue;  // AutoInitialize and fields of other readers
    // The setter is called in the first operand on purpose: with the null test in front, a caller
    // passing no list would load nothing.
    if (!field->second(*this, it.value()) && problems)
      problems->push_back(it.key() + " has the wrong kind of value; the default is kept.");
  }
}

}  // namespace CorvellaGames::AdlumenModule
