/*
 * Turns one ad report at a time into Firebase and Adjust events. Revenue is first compared with
 * the ad unit's last kept report; a new one then goes through the eCPM, ad revenue, cumulative,
 * custom and impression count steps in that order, each with its own switches or lists. The last
 * report per ad unit is kept in a map here, while the cumulative total and the impression counters
 * belong to Adlumen. Those counters have to be raised before the pipeline runs, because its last
 * step reads them.
 */
#include "ads/core/AdlumenUtility.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <map>

#include "ads/core/Adlumen.h"
#include "ads/core/AdlumenDependencies.h"
#include "engine/MainThread.h"
#include "framework/utilities/CompositeFormat.h"
#include "framework/utilities/DateTimeUtility.h"

namespace CorvellaGames::AdlumenModule {
namespace {

using Kitsmith::Utilities::DateTimeUtility;

// The last report of each ad unit, keyed by AdDTO::Id. The map is created on first use and not
// deleted, so no destructor order at exit can leave a late report with a dead map.
std::map<std::string, AdlumenUtility::RevenueDataContainer>& LastRevenueDatas() {
  static auto* map = new std::map<std::string, AdlumenUtility::RevenueDataContainer>();
  return *map;
}

// tolower is undefined for a negative int other than EOF, and char may be signed, so each byte
// goes through unsigned char first.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

IAdAnalytics& Analytics() {
  return AdlumenDependencies::Analytics();
}
CorvellaGames::Utilities::ILog& Log() {
  return Adlumen::Log();
}
const AdlumenConfig& Settings() {
  return Adlumen::Settings();
}

// The parameters every ad event starts with.
AdAnalyticsParameters AdParameters(const AdDTO& ad) {
  return {{"ad_platform", ad.MediationSource},
          {"ad_source", ad.Source},
          {"ad_unit_name", ad.Id},
          {"ad_format", ad.Format},
          {"ad_tag", ad.Tag},
          {"ad_creative_id", ad.CreativeId}};
}

}  // namespace

bool AdlumenUtility::RevenueDataContainer::Equals(const RevenueDataContainer& other) const {
  if (!other.adDTO || !other.adRevenueDTO || !adDTO || !adRevenueDTO) return false;
  return adDTO->Id == other.adDTO->Id && adDTO->Format == other.adDTO->Format &&
         adDTO->Source == other.adDTO->Source &&
         adRevenueDTO->Revenue() == other.adRevenueDTO->Revenue();
}

std::string AdlumenUtility::Invariant(double value) {
  return Kitsmith::Utilities::FormatArg(value).Render("");
}

std::string AdlumenUtility::InvariantDateTime(TimePoint time) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &utc);
  return text;
}

void AdlumenUtility::ResetForTests() {
  LastRevenueDatas().clear();
}

void AdlumenUtility::ProcessAndSendRevenueData(const AdDTOPtr& ad, const AdRevenueDTOPtr& revenue,
                                               const std::vector<int32_t>* ecpmThresholds,
                                               const std::vector<int32_t>* cumulativeThresholds,
                                               const std::vector<std::string>* customEvents) {
  SJ_MAIN_THREAD_ONLY("AdlumenUtility::ProcessAndSendRevenueData");
  if (!ad || !revenue) {
    Log().Error("A revenue report without its ad or revenue record was ignored.");
    return;
  }
  // A repeated report of one impression is reported once as a duplicate and not counted again.
  if (ValidateRevenueData(*ad, *revenue)) return;
  ProcessAndSendEcpmEvents(*revenue, ecpmThresholds);
  SendRevenueDataToAdjust(*ad, *revenue);
  SendRevenueDataToFirebase(*ad, *revenue);
  ProcessAndSendCumulativeRevenueEvents(*revenue, cumulativeThresholds);
  SendCustomRevenueDataToFirebase(*ad, *revenue, customEvents);
  ProcessAndSendImpressionCountEvents();
}

// Compares the report with the last one kept for the ad unit, then keeps the new one in its place
// whether or not they matched. Only the direct predecessor counts: for one unit with revenues
// 0.01, 0.01, 0.02, 0.01 the second report is a duplicate, but the fourth is not, because 0.02 was
// kept in between.
bool AdlumenUtility::ValidateRevenueData(const AdDTO& ad, const AdRevenueDTO& revenue) {
  try {
    RevenueDataContainer container{ad, revenue, DateTimeUtility::UtcNow()};
    auto& kept = LastRevenueDatas();
    bool duplicate = false;
    if (auto it = kept.find(ad.Id); it != kept.end()) {
      if (it->second.Equals(container)) {
        duplicate = true;
        double seconds =
            std::chrono::duration<double>(container.TimeStamp - it->second.TimeStamp).count();
        AdAnalyticsParameters parameters = {{"ad_platform", ad.MediationSource},
                                            {"ad_source", ad.Source},
                                            {"ad_unit_name", ad.Id},
                                            {"ad_format", ad.Format},
                                            {"value", revenue.Revenue()},
                                            {"currency", std::string(kCurrency)},
                                            {"ad_tag", ad.Tag},
                                            {"ad_timestamp", Invariant(seconds)}};
        Analytics().SendFirebaseCustom("ad_revenue_duplicate", parameters);
      }
      // emplace leaves an existing key untouched, so without this erase the old report would stay
      // and later ones would still be compared with it.
      kept.erase(it);
    }
    kept.emplace(ad.Id, std::move(container));
    return duplicate;
  } catch (const std::exception& e) {
    // A failure inside the check lets the report through as a new one, so an error here does not
    // cost the revenue events.
    Log().Error("Error occured while validating revenue data. ", e);
    return false;
  }
}

// Walks the thresholds from high to low and sends an event for the highest one reached, or for all
// reached ones when CumulativeEcpmEvents is on. With thresholds 10, 50 and 100 and an eCPM of 60,
// 100 is skipped and 50 is sent; 10 follows only in the cumulative mode.
void AdlumenUtility::ProcessAndSendEcpmEvents(const AdRevenueDTO& revenue,
                                              const std::vector<int32_t>* thresholds) {
  Log().Debug("Revenue in dollars: " + Invariant(revenue.Revenue()));
  const AdlumenConfig& settings = Settings();
  double ecpmInDollar = revenue.EcpmInDollar();
  // An eCPM at or above the maximum gets no threshold event at all, but only this step ends: the
  // caller still sends the revenue and adds it to the total.
  if (ecpmInDollar >= settings.MaxEcpmThreshold) {
    Log().Warn("ecpmInDollar (" + Invariant(ecpmInDollar) + ") is higher than maxEcpmThreshold (" +
               std::to_string(settings.MaxEcpmThreshold) + "). Not sending this event.");
    return;
  }
  if (!thresholds || thresholds->empty()) return;
  // Sorts a copy, because the list belongs to the caller, and the break below is right only in
  // descending order, whatever the order in the config.
  std::vector<int32_t> descending = *thresholds;
  std::sort(descending.begin(), descending.end(), std::greater<>());
  for (int32_t threshold : descending) {
    bool below = ecpmInDollar < threshold;
    Log().Debug("ecpmInDollar: " + Invariant(ecpmInDollar) + " < ecpmEventThreshold: " +
                std::to_string(threshold) + " = " + (below ? "True" : "False"));
    if (threshold > ecpmInDollar) {
      Log().Debug("skipping this threshold...");
      continue;
    }
    std::string name = Analytics().EcpmEventName(threshold);
    SendEcpmEventsToAdjust(revenue, name);
    SendEcpmEventsToFirebase(revenue, name);
    if (!settings.CumulativeEcpmEvents) break;
  }
}

// Tests a single threshold under an event name the caller picks. MaxEcpmThreshold is not applied
// on this path, but the Adjust switch in SendEcpmEventsToAdjust is.
void AdlumenUtility::CheckAndSendEcpmAdjustEvent(const AdRevenueDTO& revenue, int32_t threshold,
                                                 const std::string& eventName) {
  if (revenue.EcpmInDollar() >= threshold) SendEcpmEventsToAdjust(revenue, eventName);
}

void AdlumenUtility::CheckAndSendEcpmFirebaseEvent(const AdRevenueDTO& revenue, int32_t threshold,
                                                   const std::string& eventName) {
  if (revenue.EcpmInDollar() >= threshold) SendEcpmEventsToFirebase(revenue, eventName);
}

void AdlumenUtility::SendEcpmEventsToAdjust(const AdRevenueDTO& revenue, const std::string& name) {
  if (!Settings().SendEcpmEventsToAdjust) {
    Log().Info("Sending ECPM events to Adjust is disabled.");
    return;
  }
  Analytics().SendAdjustEcpmEvent(name, revenue.Revenue(), kCurrency);
  Log().Debug("Sent ECPM Event to Adjust: " + name + "; " + Invariant(revenue.Revenue()));
}

void AdlumenUtility::SendEcpmEventsToFirebase(const AdRevenueDTO& revenue,
                                              const std::string& name) {
  if (!Settings().SendEcpmEventsToFirebase) {
    Log().Info("Sending ECPM events to Firebase is disabled.");
    return;
  }
  // The ecpm parameter goes out as text with its fraction cut off, not rounded: 1234.9 becomes
  // "1234". The log line below shows the full value.
  AdAnalyticsParameters parameters = {
      {"currency", std::string(kCurrency)},
      {"value", revenue.Revenue()},
      {"ecpm", std::to_string(static_cast<int64_t>(revenue.Ecpm()))},
      {"ecpm_cumulative", revenue.Revenue()}};
  Analytics().SendFirebaseCustom(name, parameters);
  Log().Debug("Sent ECPM Event to Firebase: " + name + "; " + Invariant(revenue.Revenue()) +
              " USD; ecpm = " + Invariant(revenue.Ecpm()));
}

void AdlumenUtility::SendRevenueDataToAdjust(const AdDTO& ad, const AdRevenueDTO& revenue) {
  if (!Settings().SendAdRevenueEventsToAdjust) {
    Log().Info("Sending ad revenue events to Adjust is disabled.");
    return;
  }
  Analytics().SendAdjustAdRevenue(revenue.Revenue(), ad.Source, ad.Id, ad.Tag, ad.MediationSource,
                                  kCurrency);
  Log().Debug("Sent ad revenue event to Adjust: " + Invariant(revenue.Revenue()) + "; " +
              ad.Source + "; " + ad.Id + "; " + ad.Tag + "; " + ad.MediationSource);
}

void AdlumenUtility::SendRevenueDataToFirebase(const AdDTO& ad, const AdRevenueDTO& revenue) {
  if (!Settings().SendAdRevenueEventsToFirebase) {
    Log().Info("Sending ad revenue events to Firebase is disabled.");
    return;
  }
  AdAnalyticsParameters extra = {{"ad_tag", ad.Tag},
                                 {"ad_creative_id", ad.CreativeId},
                                 {"ad_network_placement", ad.NetworkPlacement}};
  Analytics().SendFirebaseAdImpression(revenue.Revenue(), ad.Source, ad.Id, ad.Format,
                                       ad.MediationSource, kCurrency, extra);
  Log().Debug("Sent ad revenue event to Firebase: " + Invariant(revenue.Revenue()) + "; " +
              ad.Source + "; " + ad.Id + "; " + ad.Format + "; " + ad.MediationSource + "; " +
              ad.NetworkPlacement + "; " + ad.Tag);
}

// Adds the revenue to the stored total and sends events for the thresholds, given in cents, that
// this impression crossed. The new total is stored before the list is tested, so revenue counts
// even for a format without thresholds. Example: with 0.48 stored, 0.03 earned and a threshold of
// 50, the total becomes 0.51 and 0.51 >= 0.50 > 0.48 sends the event; the next impression starts
// at 0.51, and 0.50 > 0.51 is false.
void AdlumenUtility::ProcessAndSendCumulativeRevenueEvents(const AdRevenueDTO& revenue,
                                                           const std::vector<int32_t>* thresholds) {
  const AdlumenConfig& settings = Settings();
  double previous = Adlumen::CumulativeRevenue();
  double total = previous + revenue.Revenue();
  Adlumen::SetCumulativeRevenue(total);
  Log().Debug("Cumulative Revenue in dollars is now: " + Invariant(total));
  if (!thresholds) return;
  for (int32_t cents : *thresholds) {
    double dollars = cents / 100.0;
    // Landing exactly on a threshold sends it now and not again with the next impression. One
    // large revenue can cross several thresholds, and each sends its own events.
    bool crossed = total >= dollars && dollars > previous;
    Log().Debug("cumulativeRevenue: " + Invariant(total) + " >= thresholdInDollars: " +
                Invariant(dollars) + " > previousCumulativeRevenue: " + Invariant(previous) +
                " = " + (crossed ? "True" : "False"));
    if (!crossed) continue;
    Log().Debug("Sending the cumulative revenue events after passing threshold: " +
                std::to_string(cents) + " cents");
    std::string name = Analytics().CumulativeRevenueEventName(cents);
    std::string countName = Analytics().CumulativeRevenueCountEventName(cents);
    if (!settings.SendCumulativeRevenueEventsToFirebase) {
      Log().Info("Sending Cumulative Revenue Events to Firebase is disabled.");
    } else {
      Analytics().SendFirebaseCustom(name,
                                     {{"currency", std::string(kCurrency)}, {"value", total}});
      Log().Debug("Sent Cumulative Revenue Event to Firebase: " + name + "; " + Invariant(total) +
                  " USD;");
    }
    if (!settings.SendCumulativeRevenueEventsToAdjust) {
      Log().Info("Sending Cumulative Revenue Events to Adjust is disabled.");
    } else {
      Analytics().SendAdjustEcpmEvent(name, total, kCurrency);
      Analytics().SendAdjustCustom(countName);
      Log().Debug("Sent Cumulative Revenue Event to Adjust: " + name + "; " + Invariant(total));
    }
  }
}

void AdlumenUtility::SendCustomRevenueDataToFirebase(const AdDTO& ad, const AdRevenueDTO& revenue,
                                                     const std::vector<std::string>* names) {
  if (!names) return;
  for (const std::string& name : *names) {
    AdAnalyticsParameters parameters = AdParameters(ad);
    parameters.Set("value", revenue.Revenue());
    parameters.Set("currency", std::string(kCurrency));
    parameters.Set("ad_network_placement", ad.NetworkPlacement);
    Analytics().SendFirebaseCustom(name, parameters);
  }
}

// Adds the interstitial and rewarded counters and looks for a threshold equal to the sum. Three
// interstitials and two rewarded videos match a threshold of 5; a sum of 6 does not, so a passed
// threshold stays silent as the count grows.
void AdlumenUtility::ProcessAndSendImpressionCountEvents() {
  const auto& thresholds = Settings().AdImpressionCountEventThresholds;
  if (thresholds.empty()) return;
  int32_t count = Adlumen::InterstitialImpressionCount() + Adlumen::RewardedImpressionCount();
  for (int32_t threshold : thresholds) {
    if (threshold != count) continue;
    std::string name = Analytics().AdImpressionCountEventName(count);
    Analytics().SendFirebaseCustom(name, {});
    Analytics().SendAdjustCustom(name);
  }
}

// The event name follows the record's format in lower case, so a Format of "Banner" gives
// "banner_loaded". A null record sends nothing.
void AdlumenUtility::SendAdData(const AdDTOPtr& ad) {
  if (!ad) return;
  AdAnalyticsParameters parameters = AdParameters(*ad);
  parameters.Set("ad_loading_duration", ad->LoadingDuration());
  parameters.Set("ad_waterfall_latency", ad->WaterfallLatency);
  Analytics().SendFirebaseCustom(Lower(ad->Format) + "_loaded", parameters);
  Log().Info("Sending ad data events to Firebase...");
}

void AdlumenUtility::SendAdErrorData(const AdDTOPtr& ad, const AdErrorDTOPtr& error) {
  if (!ad || !error) return;
  AdAnalyticsParameters parameters = AdParameters(*ad);
  parameters.Set("ad_error_type", std::string(ToString(error->OpType)));
  // A missing reason goes out as empty text, so the parameter is present in each error event.
  parameters.Set("ad_error_reason", error->Reason.value_or(""));
  Analytics().SendFirebaseCustom("ad_error_data", parameters);
}

void AdlumenUtility::SendAdAction(AdAction action, const AdDTOPtr& ad) {
  if (!ad) return;
  AdAnalyticsParameters parameters = AdParameters(*ad);
  parameters.Set("ad_loading_duration", ad->LoadingDuration());
  if (action == AdAction::Watched) parameters.Set("ad_display_duration", ad->DisplayDuration());
  Analytics().SendFirebaseCustom(AnalyticsEventName(action), parameters);
}

}  // namespace CorvellaGames::AdlumenModule
