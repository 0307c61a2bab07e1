/*
 * Drives the consent SDK from start-up to later changes. Initialize checks the network and the
 * settings, hands the ids to the SDK, and the ready callback starts the OnReady routine. OnReady
 * copies the location's verdict, waits for the TC string, reads the other strings, subscribes to
 * changes and only then reports Initialized. Failures on the way go through Fail, which clears the
 * location flags before it reports. Consents from start-up and from later updates both pass
 * through ApplyConsents, which replaces the map before it raises the event.
 */
#include "services/consent/usercentrics/UsercentricsDataUsageConsentService.h"

#include <nlohmann/json.hpp>

#include "engine/MainThread.h"
#include "engine/app/Application.h"
#include "engine/time/Time.h"
#include "framework/core/CGUtility.h"
#include "framework/managers/CoroutineManager.h"
#include "framework/managers/InternetConnectionManager.h"
#include "platform/usercentrics/Usercentrics.h"

namespace CorvellaGames::DataUsageConsent {
namespace {

using Kitsmith::FailureReason;
using Kitsmith::InitializationResult;
using namespace platform::usercentrics;

nlohmann::json ToJson(const UsercentricsServiceConsent& c) {
  return {{"templateId", c.templateId},
          {"status", c.status},
          {"dataProcessor", c.dataProcessor},
          {"version", c.version},
          {"isEssential", c.isEssential}};
}

}  // namespace

std::string UsercentricsDataUsageConsentServiceConfig::RulesetID() const {
  return engine::Application::Platform() == engine::RuntimePlatform::Android ? rulesetIdAndroid
                                                                             : std::string();
}

std::string UsercentricsDataUsageConsentServiceConfig::SettingsID() const {
  return engine::Application::Platform() == engine::RuntimePlatform::Android ? settingsIdAndroid
                                                                             : std::string();
}

// Each read passes the field's present value as the fallback, so a missing key leaves the default
// alone: an asset that holds only tcStringTimeoutSeconds 8 changes the wait from 5.0 to 8.0 and
// nothing else. A key of the wrong type makes value throw, and that is left to the caller.
void UsercentricsDataUsageConsentServiceConfig::Deserialize(const nlohmann::json& json) {
  settingsIdIos = json.value("settingsIdIos", settingsIdIos);
  settingsIdAndroid = json.value("settingsIdAndroid", settingsIdAndroid);
  rulesetIdIos = json.value("rulesetIdIos", rulesetIdIos);
  rulesetIdAndroid = json.value("rulesetIdAndroid", rulesetIdAndroid);
  tcStringTimeoutSeconds = json.value("tcStringTimeoutSeconds", tcStringTimeoutSeconds);
  // Reading keys from something that is not an object would throw and lose the whole asset, so it
  // is reported and skipped; the ids read above stay in force. An Options of null is reported too,
  // while an absent one passes silently.
  if (auto it = json.find("Options"); it != json.end() && !it->is_object()) {
    Kitsmith::Utilities::SettingsAssets::ReportInvalid(
        Kitsmith::CGUtility::ConfigPath<UsercentricsDataUsageConsentServiceConfig>(),
        "Options is not an object", "the default options are used");
  } else if (it != json.end()) {
    const auto& o = *it;
    Options.defaultLanguage = o.value("defaultLanguage", Options.defaultLanguage);
    Options.version = o.value("version", Options.version);
    Options.debugMode = o.value("debugMode", Options.debugMode);
    Options.timeoutMillis = o.value("timeoutMillis", Options.timeoutMillis);
    Options.networkMode = o.value("networkMode", Options.networkMode);
    Options.consentMediation = o.value("consentMediation", Options.consentMediation);
    // The same guard one level down: a bad android entry costs only the Android options, and the
    // general ones read above are kept.
    if (auto a = o.find("android"); a != o.end() && !a->is_object()) {
      Kitsmith::Utilities::SettingsAssets::ReportInvalid(
          Kitsmith::CGUtility::ConfigPath<UsercentricsDataUsageConsentServiceConfig>(),
          "Options.android is not an object", "the default Android options are used");
    } else if (a != o.end()) {
      Options.android.statusBarColor = a->value("statusBarColor", Options.android.statusBarColor);
      Options.android.disableSystemBackButton =
          a->value("disableSystemBackButton", Options.android.disableSystemBackButton);
    }
  }
}

// Loads on first use and keeps the object, which the service goes on owning. A failed load is not
// remembered, so the next call tries again and callers must be ready for null.
UsercentricsDataUsageConsentServiceConfig* UsercentricsDataUsageConsentService::Config() const {
  if (!configLoaded_) {
    config_ = Kitsmith::CGUtility::LoadConfig<UsercentricsDataUsageConsentServiceConfig>();
    configLoaded_ = config_ != nullptr;
  }
  return config_.get();
}

const IDataUsageConsentServiceConfig* UsercentricsDataUsageConsentService::ServiceConfig() const {
  return Config();
}

void UsercentricsDataUsageConsentService::Fail(Kitsmith::FailureReason reason) {
  // A failed service decides nothing for the location, so every query then answers Yes (also
  // when the ready status had arrived before the TC string wait gave up).
  isConsentRequiredInThisLocation_ = false;
  shouldCollectConsent_ = false;
  // Set before the result is reported, so that code run by setResult_ finds the reason and the
  // cleared flags already in place.
  SetFailureReason(reason);
  if (setResult_) setResult_(InitializationResult::FailedToInitialize);
}

void UsercentricsDataUsageConsentService::Initialize(SetResult setResult) {
  // Stored before the first check, because Fail reports through it.
  setResult_ = std::move(setResult);
  if (Kitsmith::Managers::InternetConnectionManager::NetworkReachability() ==
      Kitsmith::Managers::NetworkReachability::NotReachable) {
    Fail(Kitsmith::FailureReason::NoInternet);
    return;
  }
  UsercentricsDataUsageConsentServiceConfig* config = Config();
  if (!config) {
    Fail(Kitsmith::FailureReason::InvalidConfig);
    return;
  }
  Usercentrics& sdk = Usercentrics::Instance();
  sdk.ObjectName = "Usercentrics";
  sdk.RulesetID = config->RulesetID();
  sdk.SettingsID = config->SettingsID();
  sdk.Options = config->Options;
  // Catches what the call itself throws; errors the SDK finds later come through the second
  // callback.
  try {
    sdk.Initialize(
        [this](UsercentricsReadyStatus status) {
          // Generation 0 means that the routine did not start. OnReady would then never report, so
          // the failure has to be reported here.
          if (Kitsmith::Coroutines::Extensions::Start(OnReady(std::move(status))).generation == 0) {
            Logger().Error("No routine host to finish the start on");
            Fail(Kitsmith::FailureReason::ThirdParty);
          }
        },
        [this](std::string message) {
          Logger().Error(message);
          Fail(Kitsmith::FailureReason::ThirdParty);
        });
  } catch (const std::exception& e) {
    Logger().Fatal("Error occurred while initializing Usercentrics", e);
    Fail(Kitsmith::FailureReason::ThirdParty);
  }
}

// A routine, so that it can wait for the TC string without blocking the main thread. The status is
// taken by value because the routine outlives the callback that delivered it.
engine::Routine UsercentricsDataUsageConsentService::OnReady(UsercentricsReadyStatus status) {
  Usercentrics& sdk = Usercentrics::Instance();
  shouldCollectConsent_ = status.shouldCollectConsent;
  countryCode_ = status.location.countryCode;
  regionCode_ = status.location.regionCode;
  isConsentRequiredInThisLocation_ = status.geolocationRuleset.bannerRequiredAtLocation;
  Logger().DebugFormat("Consent required: {0}", shouldCollectConsent_);
  Logger().DebugFormat("Consent required in this location: {0}", isConsentRequiredInThisLocation_);
  Logger().Debug("Country code: " + countryCode_);
  Logger().Debug("Region code: " + regionCode_);
  // CCPA gives California, TCF gives EuropeEconomicArea and any other variant gives Safe. Without
  // CMP data currentArea_ keeps its value, which on a first start is empty and not Safe.
  if (auto cmp = sdk.GetCmpData()) {
    currentArea_ = cmp->activeVariant == UsercentricsVariant::CCPA  ? Area::California
                   : cmp->activeVariant == UsercentricsVariant::TCF ? Area::EuropeEconomicArea
                                                                    : Area::Safe;
  } else {
    Logger().Warn("CMP Data is null");
  }
  Logger().Debug(std::string("Current area: ") +
                 (currentArea_ ? AreaName(*currentArea_) : "Unknown"));

  // Cleared before the request: an arrival from an earlier start must not end this wait, and a
  // callback that runs inside GetTCFData itself must still count.
  tcStringArrived_ = false;
  sdk.GetTCFData([this](TCFData data) {
    tcString_ = data.tcString;
    tcStringArrived_ = true;
  });
  // A missing callback must not hold the start for ever: the wait is bounded by the settings.
  const double timeout = Config() ? Config()->tcStringTimeoutSeconds : 5.0;
  const double startedAt = engine::Time::RealtimeSinceStartup();
  while (!tcStringArrived_) {
    // Tested only between polls, so the wait can overrun a little: with a limit of 5.0 s and polls
    // of 0.167 s, the 29th poll ends near 4.84 s and the 30th, near 5.01 s, gives up. A limit of 0
    // fails at once unless the string has already come.
    if (engine::Time::RealtimeSinceStartup() - startedAt >= timeout) {
      Logger().ErrorFormat("The TC string did not arrive within {0} seconds", timeout);
      Fail(Kitsmith::FailureReason::ThirdParty);
      co_return;
    }
    engine::WaitForSecondsRealtime poll{static_cast<float>(kTcStringPollSeconds)};
    co_await poll;
  }

  if (auto ac = sdk.GetAdditionalConsentModeData()) acString_ = ac->acString;
  if (auto usp = sdk.GetUSPData()) uspString_ = usp->uspString;
  // Publishes the consents that came with the status only when the banner is required here and no
  // new answer has to be collected. When an answer is still due, the map waits for
  // OnConsentUpdated.
  if (!shouldCollectConsent_ && isConsentRequiredInThisLocation_) ApplyConsents(status.consents);
  // Subscribed after the wait, so a start that timed out adds no handlers, and before the result
  // is reported, so a form opened in response to Initialized has its answer received.
  sdk.SubscribeOnConsentUpdated([this](UpdatedConsentEvent event) { OnConsentUpdated(event); });
  sdk.SubscribeOnConsentMediation(
      [this](MediationResultEvent event) { OnConsentMediation(event); });
  if (setResult_) setResult_(InitializationResult::Initialized);
}

void UsercentricsDataUsageConsentService::OnConsentUpdated(const UpdatedConsentEvent& event) {
  auto orNull = [](const std::string& s) { return s.empty() ? std::string("null") : s; };
  Logger().Debug("Controller ID: " + event.controllerId);
  Logger().Debug("TC String: " + orNull(event.tcString));
  Logger().Debug("AC String: " + orNull(event.acString));
  Logger().Debug("USP String: " + orNull(event.uspString));
  // The strings are replaced before ApplyConsents raises the event, so a listener reads strings
  // and map from the same update. An empty string is stored as empty; "null" appears only in the
  // log.
  tcString_ = event.tcString;
  acString_ = event.acString;
  uspString_ = event.uspString;
  ApplyConsents(event.consents);
}

// Builds the new map aside and swaps it in whole, so ids absent from the list are dropped: after A
// and B were both true, a list holding only A as false leaves just A, false.
void UsercentricsDataUsageConsentService::ApplyConsents(
    const std::vector<UsercentricsServiceConsent>& consents) {
  SJ_MAIN_THREAD_ONLY("UsercentricsDataUsageConsentService::ApplyConsents");
  std::map<std::string, bool> map;
  for (const auto& consent : consents)
    map[consent.templateId] = consent.status;  // the last one of an id wins
  consentMap_ = std::move(map);
  // Raised for an empty list as well, since that also changes the map by emptying it.
  consentUpdated_.Raise();
  if (consents.empty()) {
    Logger().Debug("Consents are empty");
    return;
  }
  Logger().DebugFormat("Consents ({0}):", static_cast<int>(consents.size()));
  // Spares the JSON dump of each consent when nobody would see it.
  if (!Logger().IsDebugEnabled()) return;
  for (const auto& consent : consents) Logger().Debug(ToJson(consent).dump(2));
}

// Logs and changes no state, so it can leave at once when debug logging is off.
void UsercentricsDataUsageConsentService::OnConsentMediation(const MediationResultEvent& event) {
  if (!Logger().IsDebugEnabled()) return;
  nlohmann::json applied = nlohmann::json::array();
  for (const auto& a : event.applied) {
    applied.push_back({{"templateId", a.templateId},
                       {"name", a.name},
                       {"consent", a.consent},
                       {"mediated", a.mediated}});
  }
  Logger().Debug("Consent mediation event: " + nlohmann::json{{"applied", applied}}.dump(2));
}

// The response handed over on closing is not read; the choices themselves come in through
// OnConsentUpdated. Listeners of the closed event learn only that the form has gone.
void UsercentricsDataUsageConsentService::ShowBasicConsentForm() {
  Logger().Debug("Showing first layer...");
  Usercentrics::Instance().ShowFirstLayer([this](UsercentricsConsentUserResponse) {
    Logger().Debug("First layer closed.");
    basicConsentFormClosed_.Raise();
  });
}

void UsercentricsDataUsageConsentService::ShowAdvancedConsentForm() {
  Logger().Debug("Showing second layer...");
  BannerSettings settings;
  settings.generalStyleSettings.android.fullscreen = true;
  // Without a config the bar colour and back button keep the defaults of BannerSettings, and the
  // form still opens.
  if (auto* config = Config()) {
    settings.generalStyleSettings.android.statusBarColor = config->Options.android.statusBarColor;
    settings.generalStyleSettings.android.disableSystemBackButton =
        config->Options.android.disableSystemBackButton;
  }
  settings.secondLayerStyleSettings.showCloseButton = true;
  Usercentrics::Instance().ShowSecondLayer(settings, [this](UsercentricsConsentUserResponse) {
    Logger().Debug("Second layer closed.");
    advancedConsentFormClosed_.Raise();
  });
}

// Asks the SDK afresh instead of logging tcString_, because the vendor ids are not kept by the
// service. The stored string is left as it is.
void UsercentricsDataUsageConsentService::LogTCFData() {
  Usercentrics::Instance().GetTCFData([this](TCFData data) {
    Logger().Debug("TCF Data:");
    Logger().Debug(
        nlohmann::json{{"tcString", data.tcString}, {"vendorIds", data.vendorIds}}.dump(2));
  });
}

void UsercentricsDataUsageConsentService::LogACData() {
  if (auto ac = Usercentrics::Instance().GetAdditionalConsentModeData()) {
    Logger().Debug("AC Data:");
    Logger().Debug(nlohmann::json{{"acString", ac->acString}}.dump(2));
  }
}

}  // namespace CorvellaGames::DataUsageConsent
