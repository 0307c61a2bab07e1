/*
 * Initialize copies the settings asset into the SDK's configuration, starts the SDK, passes
 * consent on and only then reports success. The send methods wrap their work in WhenInitialized,
 * so validation and token lookup happen when the held work runs, not when the method is called. A
 * changed attribution is stored under attributionMutex_ on the thread that delivers it and given
 * to the listener there; saving it to preferences and mirroring it to Firebase are posted to the
 * main thread. GetAttribution instead stores the SDK's answer and polls the shared field until it
 * is set.
 */
#include "services/analytics/tracely/adjust/AdjustAnalyticsService.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/MainThread.h"
#include "engine/routine/Routine.h"
#include "engine/storage/Preferences.h"
#include "framework/bridges/ResettableInstance.h"
#include "framework/core/CGUtility.h"
#include "framework/logging/LogManager.h"
#include "framework/managers/InternetConnectionManager.h"
#include "framework/managers/PauseStateManager.h"
#include "framework/utilities/CompositeFormat.h"
#include "framework/utilities/MainThreadDispatcher.h"
#include "platform/adjust/Adjust.h"
#include "platform/facebook/FB.h"
#include "services/analytics/tracely/AnalyticsConsent.h"
#include "services/analytics/tracely/TracelyUtility.h"
#include "services/analytics/tracely/adjust/AttributionInfo.h"
#include "services/analytics/tracely/firebase/IFirebaseAnalyticsService.h"
#include "services/presentation/notifications/Bellrin.h"

namespace CorvellaGames::TracelyModule {

using DataUsageConsent::Area;
using DataUsageConsent::UserResponse;
using DataUsageConsent::UserResponseName;
using Kitsmith::InitializationResult;
using Kitsmith::Managers::InternetConnectionManager;
using Kitsmith::Managers::NetworkReachability;
using Kitsmith::Managers::PauseStateManager;
using Kitsmith::Utilities::CompositeFormat;
using Kitsmith::Utilities::MainThreadDispatcher;
namespace sdk = platform::adjust;

namespace {

std::string Lower(std::string text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative char values,
  // which non-ASCII bytes can be.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Maps a free-form mediation name to the source identifier passed to the SDK, ignoring case. The
// first match wins, so a name holding both "applovin" and "admob" gives "applovin_max_sdk". An
// unmatched name gives an empty string, which SendAdRevenue rejects.
std::string AdRevenueSource(const std::string& sdkSource) {
  const std::string lower = Lower(sdkSource);
  if (lower.find("applovin") != std::string::npos) return "applovin_max_sdk";
  if (lower.find("admost") != std::string::npos) return "admost_sdk";
  if (lower.find("admob") != std::string::npos) return "admob_sdk";
  if (lower.find("ironsource") != std::string::npos) return "ironsource_sdk";
  return {};
}

// An empty string also counts as blank, since all_of is true for an empty range.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

const NullAttribution& NullAttribution::Instance() {
  static const NullAttribution instance;
  return instance;
}

AdjustAnalyticsService& AdjustAnalyticsService::Instance() {
  return Kitsmith::ResettableInstance<AdjustAnalyticsService>::Get();
}

// The config slot lives outside the instance, so it is cleared separately; otherwise the next
// launch in a test would keep the old settings.
void AdjustAnalyticsService::ResetForTests() {
  Kitsmith::ResettableInstance<AdjustAnalyticsService>::Reset();
  ConfigSlot().reset();
}

Utilities::ILog& AdjustAnalyticsService::Logger() {
  return Utilities::LogManager::GetLogger("Tracely-Adjust");
}

void AdjustAnalyticsService::RegisterToModule() {
  Tracely::RegisterService(this);
}

void AdjustAnalyticsService::Inject() {
  Instance().RegisterToModule();
}

std::unique_ptr<AdjustAnalyticsServiceConfig>& AdjustAnalyticsService::ConfigSlot() {
  static std::unique_ptr<AdjustAnalyticsServiceConfig> slot;
  return slot;
}

const AdjustAnalyticsServiceConfig* AdjustAnalyticsService::ServiceConfig() {
  auto& slot = ConfigSlot();
  // Only a successful load is kept: while the asset is missing the slot stays null and the next
  // call tries again. The returned pointer is valid until ResetForTests clears the slot.
  if (!slot) slot = Kitsmith::CGUtility::LoadConfig<AdjustAnalyticsServiceConfig>();
  return slot.get();
}

std::shared_ptr<const IAttributionInfo> AdjustAnalyticsService::CurrentAttribution() {
  std::lock_guard lock(attributionMutex_);
  // The aliasing constructor with an empty owner makes a shared_ptr that points at the static
  // NullAttribution but owns nothing, so it never deletes it. Callers therefore always get a
  // non-null pointer.
  if (!_attributionInfo)
    return std::shared_ptr<const IAttributionInfo>(std::shared_ptr<void>(),
                                                   &NullAttribution::Instance());
  return _attributionInfo;
}

void AdjustAnalyticsService::Initialize(SetResult setResult) {
  SJ_MAIN_THREAD_ONLY("AdjustAnalyticsService::Initialize");
  const AdjustAnalyticsServiceConfig* config = ServiceConfig();
  if (!config || config->AppToken().empty()) {
    Logger().Error("App Token is invalid.");
    // The reason is set before the result is reported, so code run by setResult can already read
    // it. Nothing has been given to the SDK at this point.
    SetFailureReason(Kitsmith::FailureReason::InvalidConfig);
    setResult(InitializationResult::FailedToInitialize);
    return;
  }

  sdk::AdjustConfig sdkConfig;
  sdkConfig.appToken = config->AppToken();
  // Any setting other than Sandbox selects Production.
  sdkConfig.environment = config->Environment == AdjustEnvironment::Sandbox
                              ? sdk::AdjustEnvironment::Sandbox
                              : sdk::AdjustEnvironment::Production;
  sdkConfig.allowSuppressLogLevel = config->LogLevel == AdjustLogLevel::Suppress;
  // The enumerator's number is passed through unchanged, so renumbering AdjustLogLevel would
  // change the level the SDK layer receives.
  sdkConfig.logLevel = static_cast<int>(config->LogLevel);
  sdkConfig.sendInBackground = config->sendInBackground;
  sdkConfig.launchDeferredDeeplink = config->launchDeferredDeeplink;
  sdkConfig.defaultTracker = config->defaultTracker;
  sdkConfig.needsCost = config->needsCost;
  sdkConfig.preinstallTracking = config->preinstallTracking;
  sdkConfig.preinstallFilePath = config->preinstallFilePath;
  sdkConfig.adServicesInfoReading = config->adServicesInfoReading;
  sdkConfig.idfaInfoReading = config->idfaInfoReading;
  sdkConfig.coppaCompliant = config->coppaCompliant;
  sdkConfig.playStoreKidsApp = config->playStoreKidsApp;
  sdkConfig.linkMe = config->linkMe;
  sdkConfig.skAdNetworkHandling = config->skAdNetworkHandling;
  const std::string facebookAppId = platform::facebook::FB::AppId();
  // A blank id leaves fbAppId at its default instead of overwriting it with spaces or an empty
  // string.
  if (!IsBlank(facebookAppId)) {
    Logger().Debug("Setting Facebook App Id: " + facebookAppId);
    sdkConfig.fbAppId = facebookAppId;
  }
  sdkConfig.sessionSuccess = [this](const std::string& m) {
    Logger().Debug("Session tracked successfully!\nMessage: " + m);
  };
  sdkConfig.sessionFailure = [this](const std::string& m) {
    Logger().Debug("Session tracking failed!\nMessage: " + m);
  };
  sdkConfig.eventSuccess = [this](const std::string& m) {
    Logger().Debug("Event tracked successfully!\nMessage: " + m);
  };
  sdkConfig.eventFailure = [this](const std::string& m) {
    Logger().Debug("Event tracking failed!\nMessage: " + m);
  };
  // The url is copied into the posted task because the reference may be gone by the time the main
  // thread runs it.
  sdkConfig.deferredDeeplink = [this](const std::string& url) {
    MainThreadDispatcher::Enqueue([this, url] { OnDeferredDeeplink(url); });
  };
  // This one is not posted as a whole: OnAttributionChanged stores the value under the lock at
  // once and posts only its preferences and Firebase work.
  sdkConfig.attributionChanged = [this](const sdk::AdjustAttribution& attribution) {
    OnAttributionChanged(std::make_shared<AttributionInfo>(attribution));
  };
  sdk::Adjust::InitSdk(sdkConfig);

  // The token is read when the notification module reports that it has initialized, which may be
  // after this method has returned.
  BellrinModule::Bellrin::Instance().WhenInitialized([this] {
    const std::string& token = BellrinModule::Bellrin::DeviceToken();
    if (token.empty()) return;  // always so on Android
    sdk::Adjust::SetPushToken(token);
    Logger().Debug("SendTokenForUninstallTrack: " + token);
  });

  // Consent is passed on before success is reported below, so sends held by WhenInitialized do not
  // get ahead of it.
  ApplyConsentSettings();

  connections_.push_back(PauseStateManager::Paused().Subscribe(
      Kitsmith::Utilities::Callback<bool, bool>([](bool initial, bool paused) {
        // The call flagged as initial carries the current state, not a change, so it must not
        // trigger a pause or resume.
        if (initial) return;
        if (paused)
          sdk::Adjust::OnPause();
        else
          sdk::Adjust::OnResume();
      })));
  connections_.push_back(InternetConnectionManager::NetworkReachabilityChanged().Add(
      Kitsmith::Utilities::Callback<NetworkReachability>([](NetworkReachability reachability) {
        if (reachability == NetworkReachability::NotReachable)
          sdk::Adjust::SwitchToOfflineMode();
        else
          sdk::Adjust::SwitchBackToOnlineMode();
      })));
  // Covers a launch without a network: the SDK goes offline now instead of waiting for the handler
  // above to be called.
  if (InternetConnectionManager::NetworkReachability() == NetworkReachability::NotReachable)
    sdk::Adjust::SwitchToOfflineMode();

  setResult(InitializationResult::Initialized);

  connections_.push_back(AnalyticsConsent::Get().SubscribeConsentUpdated(
      Kitsmith::Utilities::Callback<>([this] { ApplyConsentSettings(); })));

  // Sends the attribution saved in preferences once Firebase is ready, so its user properties are
  // filled even if the SDK reports no change in this run. Without a registered Firebase back end
  // this is skipped.
  if (auto* firebase = Tracely::Service<IFirebaseAnalyticsService>()) {
    firebase->WhenReady(
        Kitsmith::Utilities::Callback<InitializationResult>([this](InitializationResult result) {
          if (result != InitializationResult::Initialized) return;
          MainThreadDispatcher::Enqueue([this] { MirrorStoredAttributionToFirebase(); });
        }));
  }
}

void AdjustAnalyticsService::MirrorStoredAttributionToFirebase() {
  auto* firebase = Tracely::Service<IFirebaseAnalyticsService>();
  if (!firebase) return;
  // Each key is checked by itself, so a value that was never saved does not overwrite its Firebase
  // property with an empty string.
  if (engine::Preferences::HasKey(kTrackerNameKey))
    firebase->SetUserProperty("trackerName", engine::Preferences::GetString(kTrackerNameKey));
  if (engine::Preferences::HasKey(kTrackerTokenKey))
    firebase->SetUserProperty("trackerToken", engine::Preferences::GetString(kTrackerTokenKey));
}

void AdjustAnalyticsService::ApplyConsentSettings() {
  IAnalyticsConsent& consent = AnalyticsConsent::Get();
  const UserResponse measurement = consent.GetConsent(ADJUST_TEMPLATE_ID);
  // Unknown means there is no answer to pass on; sending false here would report it as a refusal.
  if (measurement != UserResponse::Unknown) {
    sdk::Adjust::TrackMeasurementConsent(measurement == UserResponse::Yes);
    Logger().Debug(std::string("Track Measurement Consent: ") + UserResponseName(measurement));
  }

  const UserResponse personalization = consent.GetConsent(GOOGLE_ADVERSTING_PLATFORM_VENDOR_ID,
                                                          GOOGLE_AD_PERSONALIZATION_PURPOSE_IDS);
  const UserResponse userData =
      consent.GetConsent(GOOGLE_ADVERSTING_PLATFORM_VENDOR_ID, GOOGLE_AD_USER_DATA_PURPOSE_IDS);
  const bool eea = consent.CurrentArea() == Area::EuropeEconomicArea;
  sdk::AdjustThirdPartySharing google;
  // The region flag is sent on every call, but the two consent signals only when answered. Outside
  // the EEA, with personalization Yes and user data Unknown, the SDK gets "eea" = "0" and
  // "ad_personalization" = "1", and no "ad_user_data".
  google.AddGranularOption("google_dma", "eea", eea ? "1" : "0");
  if (personalization != UserResponse::Unknown)
    google.AddGranularOption("google_dma", "ad_personalization",
                             personalization == UserResponse::Yes ? "1" : "0");
  if (userData != UserResponse::Unknown)
    google.AddGranularOption("google_dma", "ad_user_data",
                             userData == UserResponse::Yes ? "1" : "0");
  sdk::Adjust::TrackThirdPartySharing(google);
  Logger().Debug(CompositeFormat::Format(
      "Third Party Sharing Settings has set for Google. Ad Personalization Consent = {0}; Ad "
      "User Data Consent = {1}; Is EEA User = {2}",
      {UserResponseName(personalization), UserResponseName(userData), eea}));

  const AdjustAnalyticsServiceConfig* config = ServiceConfig();
  // Only the partner switches need the asset; the measurement and Google settings above have
  // already been sent.
  if (!config) return;
  for (const auto& [partner, templateId] : config->partnerSharingDictonary) {
    const UserResponse answer = consent.GetConsent(templateId);
    // A partner without an answer is skipped, leaving its sharing setting in the SDK as it was.
    if (answer == UserResponse::Unknown) continue;
    const bool yes = answer == UserResponse::Yes;
    // Each partner gets its own sharing object, and its single answer sets all three switches: a
    // No turns off installs, events and sessions together.
    sdk::AdjustThirdPartySharing sharing;
    sharing.AddPartnerSharingSetting(partner, "install", yes);
    sharing.AddPartnerSharingSetting(partner, "events", yes);
    sharing.AddPartnerSharingSetting(partner, "sessions", yes);
    sdk::Adjust::TrackThirdPartySharing(sharing);
    Logger().Debug(
        CompositeFormat::Format("Third Party Sharing Settings has set for {0} ({1}). Consent = {2}",
                                {partner, templateId, UserResponseName(answer)}));
  }
}

void AdjustAnalyticsService::OnAttributionChanged(
    std::shared_ptr<const IAttributionInfo> attribution) {
  AttributionChangedDelegate listener;
  {
    std::lock_guard lock(attributionMutex_);
    _attributionInfo = attribution;
    // The listener is copied under the lock but called after it is released. std::mutex is not
    // recursive, so a listener that called CurrentAttribution or SetAttributionChangeCallback
    // would otherwise deadlock. It runs on the thread that delivered the attribution.
    listener = _attributionChangedDelegate;
  }
  if (listener) listener(attribution);
  MainThreadDispatcher::Enqueue([this, attribution] {
    // Saved before Firebase is looked up, so the values are kept for the next launch even when
    // that back end is absent or fails to start.
    engine::Preferences::SetString(kTrackerNameKey, attribution->trackerName());
    engine::Preferences::SetString(kTrackerTokenKey, attribution->trackerToken());
    auto* firebase = Tracely::Service<IFirebaseAnalyticsService>();
    if (!firebase) return;
    firebase->WhenReady(Kitsmith::Utilities::Callback<InitializationResult>(
        [attribution](InitializationResult result) {
          if (result != InitializationResult::Initialized) return;
          // Looked up again because this callback may run much later than the check above.
          if (auto* f = Tracely::Service<IFirebaseAnalyticsService>()) {
            f->SetUserProperty("trackerToken", attribution->trackerToken());
            f->SetUserProperty("trackerName", attribution->trackerName());
          }
        }));
  });
}

void AdjustAnalyticsService::OnDeferredDeeplink(const std::string& url) {
  if (url.empty()) return;
  const AdjustAnalyticsServiceConfig* config = ServiceConfig();
  if (config && config->deeplink) {
    // A deeplink can arrive before the back end has started, so the event is held like any other
    // send. If the catalogue has no "onDeeplink" entry, GetToken returns that name and it is used
    // as the token.
    WhenInitialized(
        [url] {
          sdk::AdjustEvent event(
              TracelyUtility::GetToken<IAdjustAnalyticsService>("onDeeplink").value_or(""));
          event.AddCallbackParameter("deeplink", url);
          sdk::Adjust::TrackEvent(event);
        },
        "OnDeeplink");
  }
  Logger().Debug("Deeplink URL: " + url);
}

// The name and parameters are captured by value because the work may run after the caller's
// objects are gone. An empty name is reported only when the held work runs. Absent and empty
// parameters act alike: the event goes out without callback parameters and no parameter block is
// logged.
void AdjustAnalyticsService::SendCustom(const std::string& eventName,
                                        const std::optional<AnalyticsParameters>& parameters) {
  WhenInitialized(
      [this, eventName, parameters] {
        if (eventName.empty()) {
          Logger().Error("eventName is invalid!");
          return;
        }
        const std::string token =
            TracelyUtility::GetToken<IAdjustAnalyticsService>(eventName).value_or("");
        sdk::AdjustEvent event(token);
        std::string lines;
        if (parameters) {
          for (const auto& [name, value] : *parameters) {
            const std::string text = Kitsmith::Analytics::ToText(value);
            event.AddCallbackParameter(name, text);
            lines += name + ": " + text + "\n";
          }
        }
        Logger().Debug(CompositeFormat::Format("Send custom event: {0} ({1})", {eventName, token}));
        if (parameters && !parameters->empty()) Logger().Debug("Parameters:\n" + lines);
        sdk::Adjust::TrackEvent(event);
      },
      "SendCustom");
}

// Works like SendCustom, but attaches ecpm, unscaled, as the event's revenue in the given currency
// instead of callback parameters.
void AdjustAnalyticsService::SendECPMEvent(const std::string& eventName, double ecpm,
                                           const std::string& currency) {
  WhenInitialized(
      [this, eventName, ecpm, currency] {
        if (eventName.empty()) {
          Logger().Error("eventName is invalid!");
          return;
        }
        const std::string token =
            TracelyUtility::GetToken<IAdjustAnalyticsService>(eventName).value_or("");
        sdk::AdjustEvent event(token);
        event.SetRevenue(ecpm, currency);
        sdk::Adjust::TrackEvent(event);
        Logger().Debug(CompositeFormat::Format("Send ECPM event: {0} ({1})", {eventName, token}));
      },
      "SendECPMEvent");
}

void AdjustAnalyticsService::SendAdRevenue(double revenue, const std::string& networkName,
                                           const std::string& adUnitId,
                                           const std::string& placement,
                                           const std::string& sdkSource,
                                           const std::string& currency) {
  WhenInitialized(
      [=, this] {
        const std::string source = AdRevenueSource(sdkSource);
        // Revenue is checked before the source, so a record with zero revenue and an unknown
        // source logs only the revenue error. Either failure drops the record.
        if (revenue <= 0) {
          Logger().Error("Revenue value is invalid.");
          return;
        }
        if (source.empty()) {
          Logger().Error("source is invalid!");
          return;
        }
        sdk::AdjustAdRevenue record(source);
        record.SetRevenue(revenue, currency);
        record.adRevenueNetwork = networkName;
        record.adRevenueUnit = adUnitId;
        record.adRevenuePlacement = placement;
        sdk::Adjust::TrackAdRevenue(record);
        Logger().Debug(
            CompositeFormat::Format("Send ad revenue event: {0} ({1}): {2} {3}; {4}; {5}",
                                    {source, networkName, revenue, currency, adUnitId, placement}));
      },
      "SendAdRevenue");
}

void AdjustAnalyticsService::UpdateConversion(const Models::ConversionValue&) {
  WhenInitialized([] {}, "UpdateConversion");  // conversion values are an iOS feature
}

// Asks the SDK for the attribution, then waits for the shared field through PollAttribution. If
// one is already known, done runs before this method returns and gets the stored value, which the
// SDK's answer may replace later. That answer is only stored: it does not reach the listener or
// preferences.
void AdjustAnalyticsService::GetAttribution(
    std::function<void(std::shared_ptr<const IAttributionInfo>)> done) {
  sdk::Adjust::GetAttribution([this](const sdk::AdjustAttribution& attribution) {
    std::lock_guard lock(attributionMutex_);
    _attributionInfo = std::make_shared<AttributionInfo>(attribution);
  });
  PollAttribution(std::move(done));
}

void AdjustAnalyticsService::PollAttribution(
    std::function<void(std::shared_ptr<const IAttributionInfo>)> done) {
  bool known;
  {
    // The lock covers only this test, because CurrentAttribution below takes the same mutex again.
    std::lock_guard lock(attributionMutex_);
    known = _attributionInfo != nullptr;
  }
  if (known) {
    if (done) done(CurrentAttribution());
    return;
  }
  // The service and the callback are passed as parameters, not captured: a coroutine keeps its
  // parameters in its own frame, while this temporary lambda and its captures would be gone after
  // the first suspension. Each round waits 0.1 s of real time, so an answer arriving after 0.25 s
  // is seen at the check around 0.3 s.
  MainThreadDispatcher::Enqueue(
      [](AdjustAnalyticsService* self,
         std::function<void(std::shared_ptr<const IAttributionInfo>)> then) -> engine::Routine {
        co_await engine::WaitForSecondsRealtime{0.1f};
        self->PollAttribution(std::move(then));
      }(this, std::move(done)));
}

// Replaces any earlier listener, and an empty callback turns notification off. An attribution that
// has already arrived is not replayed to the new listener.
void AdjustAnalyticsService::SetAttributionChangeCallback(AttributionChangedDelegate callback) {
  std::lock_guard lock(attributionMutex_);
  _attributionChangedDelegate = std::move(callback);
}

}  // namespace CorvellaGames::TracelyModule
