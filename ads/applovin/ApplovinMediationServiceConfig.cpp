/*
 * Reads the settings asset and derives the ad unit lists from it. Deserialize walks the EachField
 * table and lets the type of each field pick a Read overload, which converts the JSON value or
 * throws. The list methods put the fast unit's id first when its feature is on and its id is not
 * blank, then the regular id unless it is the same. The constructor separately lists the fields
 * that have a remote key. A new field needs a line in EachField to be read from the asset, and one
 * in the constructor to be set remotely.
 */
#include "ads/applovin/ApplovinMediationServiceConfig.h"

#include <algorithm>

namespace CorvellaGames::AdlumenModule::Services::Applovin {
namespace {

// Every field of the asset by its name, so that the asset and the remote keys share one table.
template <class F>
void EachField(ApplovinMediationServiceConfig& c, F&& f) {
  // The names must match the asset's keys exactly, leading underscore included: a key that does
  // not match leaves its field unchanged without an error. A field of a new type also needs its
  // own Read overload.
  f("_maxSdkKey", c._maxSdkKey);
  f("_enableAndroidExtraBannerFeatures", c._enableAndroidExtraBannerFeatures);
  f("_enableAndroidExtraInterstitialFeatures", c._enableAndroidExtraInterstitialFeatures);
  f("_enableAndroidExtraRewardedVideoFeatures", c._enableAndroidExtraRewardedVideoFeatures);
  f("_enableIosExtraBannerFeatures", c._enableIosExtraBannerFeatures);
  f("_enableIosExtraInterstitialFeatures", c._enableIosExtraInterstitialFeatures);
  f("_enableIosExtraRewardedVideoFeatures", c._enableIosExtraRewardedVideoFeatures);
  f("_androidBannerAdUnitID", c._androidBannerAdUnitID);
  f("androidFastBannerAdUnitId", c.androidFastBannerAdUnitId);
  f("androidFastBannerTimeout", c.androidFastBannerTimeout);
  f("androidBannerPlacement", c.androidBannerPlacement);
  f("androidBannerVerticalOffset", c.androidBannerVerticalOffset);
  f("_androidInterstitialAdUnitID", c._androidInterstitialAdUnitID);
  f("_androidFastInterstitialAdUnitId", c._androidFastInterstitialAdUnitId);
  f("_androidFirstInterstitialTimeout", c._androidFirstInterstitialTimeout);
  f("_androidInterstitialForceSwitchInterval", c._androidInterstitialForceSwitchInterval);
  f("_androidRewardedVideoAdUnitID", c._androidRewardedVideoAdUnitID);
  f("_androidFastRewardedVideoAdUnitId", c._androidFastRewardedVideoAdUnitId);
  f("_androidFirstRewardedVideoTimeout", c._androidFirstRewardedVideoTimeout);
  f("_androidRewardedVideoForceSwitchInterval", c._androidRewardedVideoForceSwitchInterval);
  f("_androidAppOpenAdUnitID", c._androidAppOpenAdUnitID);
  f("_androidMrecAdUnitID", c._androidMrecAdUnitID);
  f("_iosBannerAdUnitID", c._iosBannerAdUnitID);
  f("iosFastBannerAdUnitId", c.iosFastBannerAdUnitId);
  f("iosFastBannerTimeout", c.iosFastBannerTimeout);
  f("iosBannerPlacement", c.iosBannerPlacement);
  f("iosBannerVerticalOffset", c.iosBannerVerticalOffset);
  f("_iosInterstitialAdUnitID", c._iosInterstitialAdUnitID);
  f("_iosFastInterstitialAdUnitId", c._iosFastInterstitialAdUnitId);
  f("_iosFirstInterstitialTimeout", c._iosFirstInterstitialTimeout);
  f("_iosInterstitialForceSwitchInterval", c._iosInterstitialForceSwitchInterval);
  f("_iosRewardedVideoAdUnitID", c._iosRewardedVideoAdUnitID);
  f("_iosFastRewardedVideoAdUnitId", c._iosFastRewardedVideoAdUnitId);
  f("_iosFirstRewardedVideoTimeout", c._iosFirstRewardedVideoTimeout);
  f("_iosRewardedVideoForceSwitchInterval", c._iosRewardedVideoForceSwitchInterval);
  f("_iosAppOpenAdUnitID", c._iosAppOpenAdUnitID);
  f("_iosMrecAdUnitID", c._iosMrecAdUnitID);
  f("bannerInitialPollDelay", c.bannerInitialPollDelay);
  f("bannerRevenuePollInterval", c.bannerRevenuePollInterval);
  f("bannerForceSwitchInterval", c.bannerForceSwitchInterval);
  f("MuteAudio", c.MuteAudio);
  f("VerboseLogging", c.VerboseLogging);
  f("AdaptiveBanner", c.AdaptiveBanner);
  f("BannerBackgroundColor", c.BannerBackgroundColor);
  f("sdkStartTimeout", c.sdkStartTimeout);
}

void Read(const nlohmann::json& j, std::string& v) {
  // Null counts as empty text, the only type here for which null is accepted; a number or other
  // value throws.
  v = j.is_null() ? "" : j.get<std::string>();
}
void Read(const nlohmann::json& j, bool& v) {
  // Takes only true and false; a 0 or 1 in the asset throws.
  v = j.get<bool>();
}
void Read(const nlohmann::json& j, float& v) {
  // Tested first because the library would also turn true into 1.0. A whole number such as 5
  // passes and becomes 5.0.
  if (!j.is_number()) throw nlohmann::json::type_error::create(302, "number expected", &j);
  v = j.get<float>();
}
void Read(const nlohmann::json& j, int32_t& v) {
  // Without the test the library would cut 2.5 down to 2; here it throws.
  if (!j.is_number_integer()) throw nlohmann::json::type_error::create(302, "integer expected", &j);
  v = j.get<int32_t>();
}
void Read(const nlohmann::json& j, BannerPosition& v) {
  int32_t n = 0;
  Read(j, n);
  // A cast alone would accept a number that stands for no position. 0 and 8 pass, 9 and -1 throw,
  // and the field then keeps its old value.
  if (n < 0 || n > 8) throw nlohmann::json::other_error::create(501, "no such banner position", &j);
  v = static_cast<BannerPosition>(n);
}
void Read(const nlohmann::json& j, BannerColor& v) {
  // A missing part keeps its present value: {"a": 0} changes only a. A value that is not an object
  // throws.
  v.r = j.value("r", v.r);
  v.g = j.value("g", v.g);
  v.b = j.value("b", v.b);
  v.a = j.value("a", v.a);
}

// Builds the id list of a full-screen kind, in order of use by position: fast id first, regular id
// second. With optimize on, fast " A " and regular "A" give one entry, "A"; fast "A" and regular
// "B" give "A", "B". With it off the list is just the regular id. It has at least one entry, which
// may be empty text when no id is set.
std::vector<std::string> FullscreenIds(bool optimize, const std::string& fastId,
                                       const std::string& id) {
  std::vector<std::string> ids;
  if (optimize) ids.push_back(Trim(fastId));
  const std::string trimmed = Trim(id);
  // The trimmed copy serves only the comparison; the regular id goes into the list as it was
  // given.
  if (std::find(ids.begin(), ids.end(), trimmed) == ids.end()) ids.push_back(id);
  return ids;
}

}  // namespace

std::string Trim(const std::string& text) {
  const char* blanks = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(blanks);
  // Empty text and text of blanks alone end here, as there is no first character to cut from.
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(blanks);
  // Both positions are inclusive, hence the + 1: "  ab " has first 2 and last 3, so two characters
  // are taken from 2, "ab".
  return text.substr(first, last - first + 1);
}

bool IsBlank(const std::string& text) {
  return Trim(text).empty();
}

std::string ApplovinMediationServiceConfig::FastBannerId() const {
  return Trim(androidFastBannerAdUnitId);
}

bool ApplovinMediationServiceConfig::UseFastBanner() const {
  // Needs both the feature switch and an id, so BannerAdUnitIds never starts with an empty fast
  // id.
  return UseExtraBannerFeatures() && !IsBlank(FastBannerId());
}

// Follows the same order as FullscreenIds, but stores the regular id trimmed: fast "F" and regular
// " B " give "F", "B". If both are "F", the list has one entry.
std::vector<std::string> ApplovinMediationServiceConfig::BannerAdUnitIds() const {
  std::vector<std::string> ids;
  if (UseFastBanner()) ids.push_back(FastBannerId());
  const std::string id = Trim(BannerID());
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  return ids;
}

bool ApplovinMediationServiceConfig::UseInterstitialRevenueOptimization() const {
  // An id of spaces alone counts as missing, so the feature stays off even with its switch on.
  return UseExtraInterstitialFeatures() && !IsBlank(_androidFastInterstitialAdUnitId);
}

std::vector<std::string> ApplovinMediationServiceConfig::InterstitialAdUnitIds() const {
  // The flag passed here already rules out a blank fast id, which FullscreenIds does not test
  // itself.
  return FullscreenIds(UseInterstitialRevenueOptimization(), _androidFastInterstitialAdUnitId,
                       InterstitialID());
}

bool ApplovinMediationServiceConfig::UseRewardedVideoRevenueOptimization() const {
  // The same rule as for interstitials, with its own switch and id, so one kind can be optimized
  // without the other.
  return UseExtraRewardedVideoFeatures() && !IsBlank(_androidFastRewardedVideoAdUnitId);
}

std::vector<std::string> ApplovinMediationServiceConfig::RewardedVideoAdUnitIds() const {
  return FullscreenIds(UseRewardedVideoRevenueOptimization(), _androidFastRewardedVideoAdUnitId,
                       RewardedVideoID());
}

void ApplovinMediationServiceConfig::Deserialize(const nlohmann::json& json) {
  // Checked up front, so a list or a plain value is refused before a field has changed.
  if (!json.is_object()) throw nlohmann::json::type_error::create(302, "object expected", &json);
  EachField(*this, [&json](const char* name, auto& field) {
    // A missing key keeps the field's present value, and keys unknown to the table are ignored.
    // Fields are read in table order, so when a Read throws, those before it already hold their
    // new values.
    if (auto it = json.find(name); it != json.end()) Read(*it, field);
  });
}

ApplovinMediationServiceConfig::ApplovinMediationServiceConfig() {
  // Each entry gives the remote key, the field's name in the asset and the field. The two names
  // can differ by more than the underscore: "adaptiveBannerEnabled" belongs to AdaptiveBanner. The
  // SDK key, the ad unit ids, the start timeout, the mute and logging switches and the banner's
  // background color have no entry, so this table gives them no remote key.
  remoteFields_
      .Add("enableAndroidExtraBannerFeatures", "_enableAndroidExtraBannerFeatures",
           _enableAndroidExtraBannerFeatures)
      .Add("enableAndroidExtraInterstitialFeatures", "_enableAndroidExtraInterstitialFeatures",
           _enableAndroidExtraInterstitialFeatures)
      .Add("enableAndroidExtraRewardedVideoFeatures", "_enableAndroidExtraRewardedVideoFeatures",
           _enableAndroidExtraRewardedVideoFeatures)
      .Add("enableIosExtraBannerFeatures", "_enableIosExtraBannerFeatures",
           _enableIosExtraBannerFeatures)
      .Add("enableIosExtraInterstitialFeatures", "_enableIosExtraInterstitialFeatures",
           _enableIosExtraInterstitialFeatures)
      .Add("enableIosExtraRewardedVideoFeatures", "_enableIosExtraRewardedVideoFeatures",
           _enableIosExtraRewardedVideoFeatures)
      .Add("androidFastBannerTimeout", "androidFastBannerTimeout", androidFastBannerTimeout)
      .Add("androidBannerPlacement", "androidBannerPlacement", androidBannerPlacement)
      .Add("androidBannerVerticalOffset", "androidBannerVerticalOffset",
           androidBannerVerticalOffset)
      .Add("androidFirstInterstitialTimeout", "_androidFirstInterstitialTimeout",
           _androidFirstInterstitialTimeout)
      .Add("androidInterstitialForceSwitchInterval", "_androidInterstitialForceSwitchInterval",
           _androidInterstitialForceSwitchInterval)
      .Add("androidFirstRewardedVideoTimeout", "_androidFirstRewardedVideoTimeout",
           _androidFirstRewardedVideoTimeout)
      .Add("androidRewardedVideoForceSwitchInterval", "_androidRewardedVideoForceSwitchInterval",
           _androidRewardedVideoForceSwitchInterval)
      .Add("iosFastBannerTimeout", "iosFastBannerTimeout", iosFastBannerTimeout)
      .Add("iosBannerPlacement", "iosBannerPlacement", iosBannerPlacement)
      .Add("iosBannerVerticalOffset", "iosBannerVerticalOffset", iosBannerVerticalOffset)
      .Add("iosFirstInterstitialTimeout", "_iosFirstInterstitialTimeout",
           _iosFirstInterstitialTimeout)
      .Add("iosInterstitialForceSwitchInterval", "_iosInterstitialForceSwitchInterval",
           _iosInterstitialForceSwitchInterval)
      .Add("iosFirstRewardedVideoTimeout", "_iosFirstRewardedVideoTimeout",
           _iosFirstRewardedVideoTimeout)
      .Add("iosRewardedVideoForceSwitchInterval", "_iosRewardedVideoForceSwitchInterval",
           _iosRewardedVideoForceSwitchInterval)
      .Add("bannerInitialPollDelay", "bannerInitialPollDelay", bannerInitialPollDelay)
      .Add("bannerRevenuePollInterval", "bannerRevenuePollInterval", bannerRevenuePollInterval)
      .Add("bannerForceSwitchInterval", "bannerForceSwitchInterval", bannerForceSwitchInterval)
      .Add("adaptiveBannerEnabled", "AdaptiveBanner", AdaptiveBanner);
}

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
