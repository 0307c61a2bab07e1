/*
 * Runs the consent start-up and then answers consent questions from what it gathered.
 * PreInitialize starts the area lookup, Initialize waits for the privacy policy and then for the
 * lookup, and DecideArea picks the area and may drop the service. From there either the service's
 * form or the default pop-up runs if an answer is still needed, and FinishInitialization reports
 * through the stored setResult_. Service updates go into the store first, are parsed into tcfMap_
 * and atpMap_, and then reach subscribers. The GetConsent overloads read the service's own map or
 * those parsed maps.
 */
#include "services/consent/DataUsageConsentManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/MainThread.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Time.h"
#include "framework/consent/IConsentModule.h"
#include "framework/managers/CoroutineManager.h"
#include "framework/utilities/MainThreadDispatcher.h"
#include "platform/iabtcf/TcStringDecoder.h"
#include "services/consent/AcStringParser.h"
#include "services/consent/ConsentPromptViewBase.h"
#include "services/consent/ConsentStore.h"
#include "services/consent/DataUsageConsentDebugger.h"
#include "services/consent/HeadlessConsentPrompt.h"
#include "services/consent/privacy/PrivacyPolicy.h"
#include "services/presentation/localization/Glossara.h"

namespace CorvellaGames::DataUsageConsent {
namespace {

using Kitsmith::InitializationResult;
using PrivacyPolicyPopup::PrivacyPolicy;

// How the framework's bridges reach this module.
class BridgeConsentAccess : public Kitsmith::IConsentModule {
 public:
  // The calls look the module up afresh through Instance() or static methods, so this object holds
  // no state and keeps working after ResetForTests has replaced the module.
  bool Ready() const override { return DataUsageConsentManager::Instance().Ready(); }
  void WhenReady(Kitsmith::Utilities::Callback<InitializationResult> callback) override {
    DataUsageConsentManager::Instance().WhenReady(std::move(callback));
  }
  UserResponse GetConsent(std::string_view templateId) override {
    return DataUsageConsentManager::GetConsent(templateId);
  }
  Area CurrentArea() override { return DataUsageConsentManager::CurrentArea(); }
  Kitsmith::Utilities::Connection SubscribeConsentUpdated(
      Kitsmith::Utilities::Callback<> handler) override {
    return DataUsageConsentManager::ConsentUpdated().Add(std::move(handler));
  }
};

// Provide is handed this object's address, so it must outlive the start-up call; the
// function-local static gives it that lifetime.
BridgeConsentAccess& BridgeAccess() {
  static BridgeConsentAccess access;
  return access;
}

// For log lines: {1, 3} becomes "1, 3", as the separator goes before every element but the first.
// An empty list gives an empty text here, while the string overload gives "None".
std::string Join(const std::vector<int>& ids) {
  std::string out;
  for (size_t i = 0; i < ids.size(); ++i) out += (i ? ", " : "") + std::to_string(ids[i]);
  return out;
}

std::string Join(const std::vector<std::string>& ids) {
  if (ids.empty()) return "None";
  std::string out;
  for (size_t i = 0; i < ids.size(); ++i) out += (i ? ", " : "") + ids[i];
  return out;
}

}  // namespace

// Defined here and not in the header because store_ owns a ConsentStore, which is only
// forward-declared there; code that may have to destroy the members needs the complete type.
DataUsageConsentManager::DataUsageConsentManager() = default;

DataUsageConsentManager& DataUsageConsentManager::Instance() {
  return Kitsmith::ResettableInstance<DataUsageConsentManager>::Get();
}

void DataUsageConsentManager::ResetForTests() {
  Kitsmith::ResettableInstance<DataUsageConsentManager>::Reset();
}

// Created on first use, so a launch that reads or writes no stored value does not construct the
// store.
ConsentStore& DataUsageConsentManager::Store() {
  if (!store_) store_ = std::make_unique<ConsentStore>(kStoreId);
  return *store_;
}

// --- Start-up -------------------------------------------------------------------------------

void DataUsageConsentManager::ProvideToBridges() {
  Kitsmith::ConsentModule::Provide(&BridgeAccess());
}

// Starts the lookup before anything waits for it, so that the time until Initialize already counts
// in its favour. A second call would replace lookupTask_ with a new lookup; Initialize checks
// lookupStarted_ to avoid that.
void DataUsageConsentManager::PreInitialize() {
  ProvideToBridges();
  DataUsageConsentManager& self = Instance();
  DataUsageConsentConfig* config = Config();
  self.lookupStarted_ = true;
  if (config && config->DataRegulationLookupService) {
    self.lookupTask_ = config->DataRegulationLookupService->GetResultAsync();
  } else {
    self.Logger().Error("DataRegulationLookupService is null, service won't be initialized");
    // An already finished task keeps the later steps uniform: the wait in ContinueInitialization
    // ends at once and DecideArea reads Safe like a normal answer, without the timeout flag.
    self.lookupTask_ = engine::Task<Area>::FromValue(Area::Safe);
  }
}

void DataUsageConsentManager::Inject() {
  Instance().InitializeDebugger();
  DataUsageConsentConfig* config = Config();
  // Without AutoInitialize, or without a config, nothing starts here and some other code has to
  // call Initialize.
  if (config && config->AutoInitialize) {
    Instance().Logger().Info("Auto Initializing");
    Instance().Initialize();
  }
}

void DataUsageConsentManager::RegisterService(IDataUsageConsentService* service) {
  DataUsageConsentManager& self = Instance();
  // A null argument does not take the slot, so a later registration can still fill it. Once a
  // service is in, further ones are ignored, and the log line names the one that was kept.
  if (!self.service_) self.service_ = service;
  if (self.service_) self.Logger().Debug("Registering Service: " + self.service_->TypeName());
}

void DataUsageConsentManager::Initialize(SetResult setResult) {
  // Kept until FinishInitialization, which may run much later, after the player has closed a
  // prompt or form.
  setResult_ = std::move(setResult);
  if (!lookupStarted_) PreInitialize();  // a start without the earliest hook (tests, tools)
  // The prompts show localized texts.
  if (Localization::Glossara* glossara = Localization::Glossara::Instance()) glossara->Initialize();
  // Only a warning: the WhenReady below holds the rest of the start back until the policy reports.
  // Its result is ignored, so the flow goes on whatever that result is.
  if (!PrivacyPolicy::Instance().Ready()) {
    Logger().Warn(
        "PrivacyPolicy is required for DataUsageConsentManager. Will continue after PrivacyPolicy "
        "initialization");
  }
  PrivacyPolicy::Instance().WhenReady([this](InitializationResult) {
    // A started routine may already have finished (the lookup had answered): only a null
    // handle means there was no host to run it.
    if (Kitsmith::Coroutines::Extensions::Start(ContinueInitialization()).generation != 0) return;
    Logger().Error(
        "No running engine to wait for the regulation lookup; continuing with what it has "
        "answered.");
    // Nothing waits on this path: a lookup that is still running is treated by DecideArea as a
    // timeout.
    DecideArea();
  });
}

engine::Routine DataUsageConsentManager::ContinueInitialization() {
  Logger().InfoFormat("User Response: {0}", UserResponseName(UserConsent()));
  // The clock starts here, after the privacy policy is ready, and not when the lookup was started.
  // With a start at 12.0 s the wait gives up at 19.0 s, even if the lookup has been running since
  // 2.0 s.
  const double startedAt = engine::Time::RealtimeSinceStartup();
  // The lookup wins when it has finished by the time the wait ends, also on a tie. The wait is
  // a named local and its condition holds nothing that needs destroying: GCC 12 may destroy a
  // co_await operand's temporaries twice.
  engine::WaitUntil wait{[this, startedAt] {
    return lookupTask_.IsFinished() ||
           engine::Time::RealtimeSinceStartup() - startedAt >= kLookupTimeoutSeconds;
  }};
  co_await std::move(wait);
  DecideArea();
}

// Turns the lookup's state into decidedArea_ and settles whether the service takes part in this
// launch. It has to run before InitializeService, which asks Service() and so depends on
// serviceDropped_.
void DataUsageConsentManager::DecideArea() {
  if (lookupTask_.IsFinished()) {
    // Finished but not done means the lookup ended without a result. That counts as Safe and does
    // not set geoLocationFetchingFailed_; only the unfinished case below does, and it changes the
    // result reported at the end.
    decidedArea_ = lookupTask_.IsDone() ? lookupTask_.Result() : Area::Safe;
  } else {
    decidedArea_ = Area::Safe;
    Logger().Warn("GDPR fetching timeout");
    geoLocationFetchingFailed_ = true;
  }
  Logger().InfoFormat("User Area: {0}", AreaName(decidedArea_));
  if (decidedArea_ == Area::Safe) {
    DataUsageConsentConfig* config = Config();
    // The service survives a safe area when ForceCacheLocation is set and both codes are still
    // empty, so that OnServiceReady can fetch and store them. On a later launch the stored codes
    // make this condition false and the service is dropped.
    if (config && config->ForceCacheLocation && CountryCode().empty() && RegionCode().empty()) {
      Logger().Warn(
          "User area is safe but country code and region code must be set. Service will be "
          "initialized.");
    } else {
      Logger().Debug(
          "User area is safe and country code and region code is set; thus, overriding the service "
          "as null.");
      // Hides the service from every caller of Service() for the rest of the launch, including the
      // InitializeService call below, which then takes the default flow.
      serviceDropped_ = true;
    }
  }
  InitializeService();
}

void DataUsageConsentManager::InitializeService() {
  IDataUsageConsentService* service = Service();
  if (!service) {
    Logger().Warn("No service registered. Continuing with default consent flow...");
    DefaultConsentFlow();
    return;
  }
  Logger().Debug("Initializing Service: " + service->TypeName());
  // Subscribed before Initialize so that an update raised while the service starts is not missed.
  serviceConsentUpdated_ = service->ConsentUpdated().Add([this] { ServiceOnConsentUpdated(); });
  service->Initialize();
  service->WhenReady([this](InitializationResult result) { OnServiceReady(result); });
}

// Chooses the flow once the service has reported. The service's form comes first if it still has
// consent to collect, then an answer stored earlier ends the start at once, and the default pop-up
// is the last resort.
void DataUsageConsentManager::OnServiceReady(InitializationResult result) {
  IDataUsageConsentService* service = Service();
  if (result == InitializationResult::Initialized && service) {
    // Saved so that CountryCode and RegionCode can answer from the store while no service is
    // ready, for example early in the next launch.
    SetCountryCode(service->CountryCode());
    SetRegionCode(service->RegionCode());
    Logger().DebugFormat("Consent required from CMP: {0}", ShouldCollectConsentFromCmp());
    Logger().DebugFormat("Consent collected from CMP: {0}",
                         IsConsentRequiredInThisLocationFromCmp());
    if (ShouldCollectConsentFromCmp()) {
      Logger().Debug("Consent required from CMP. Starting CMP Consent Flow...");
      CmpConsentFlow();
    } else if (UserConsent() != UserResponse::Unknown) {
      Logger().Debug(std::string("UserConsent is already given: ") +
                     UserResponseName(UserConsent()) + ". Finishing initialization...");
      FinishInitialization();
    } else {
      Logger().Debug(
          "Consent not required from CMP and UserConsent is unknown. Starting Default Consent "
          "Flow...");
      DefaultConsentFlow();
    }
    return;
  }
  Logger().Warn("Service failed to initialize. Continuing with default consent flow...");
  // No update will have filled tcfMap_ from a failed service, so the string stored by an earlier
  // launch is parsed instead. If there is none, the map stays as it was.
  ParseTcString();
  DefaultConsentFlow();
}

// Asks the player only when no answer is stored, so a returning player with a Yes or No goes
// straight to FinishInitialization.
void DataUsageConsentManager::DefaultConsentFlow() {
  Logger().Debug("Default Consent Flow started");
  if (UserConsent() == UserResponse::Unknown) {
    Logger().Debug("ATT is not required. Opening Default Popup...");
    OpenDefaultPopup([this] { FinishInitialization(); });
  } else {
    Logger().Debug(std::string("UserConsent is already given: ") + UserResponseName(UserConsent()) +
                   ". Finishing initialization...");
    FinishInitialization();
  }
}

// The work is queued, so this returns before the prompt exists. onDismissed runs when the prompt
// is dismissed, or at once if its template is missing; the start-up relies on it to reach
// FinishInitialization.
void DataUsageConsentManager::OpenDefaultPopup(std::function<void()> onDismissed) {
  Logger().Debug("Opening Default Popup...");
  Kitsmith::Utilities::MainThreadDispatcher::Enqueue([this, onDismissed = std::move(onDismissed)] {
    DataUsageConsentConfig* config = Config();
    // A run without a player answers through the headless prompt.
    bool headless =
        engine::Application::Arguments().Has("consent") || HeadlessConsentPrompt::ScriptedAnswer();
    std::string name =
        headless ? HeadlessConsentPrompt::kTemplateName
                 : (config ? config->DefaultPopupPrefab : std::string("DefaultConsentPopup"));
    ConsentPromptViewBase* prompt = ConsentPromptTemplates::Instantiate(name);
    if (!prompt) {
      // Without a prompt nobody could ever answer: go on so that the start is never held.
      Logger().Error("Default popup template \"" + name +
                     "\" is missing; continuing without asking.");
      onDismissed();
      return;
    }
    prompt->Initialize();
    const double createdAt = engine::Time::RealtimeSinceStartup();
    // The callback can run long after this point, when the view may already be gone, so it holds a
    // handle and checks it before destroying the object instead of keeping the raw pointer.
    engine::Handle<ConsentPromptViewBase> handle(prompt);
    prompt->OnPromptDismissed = [this, onDismissed, createdAt, handle] {
      Logger().InfoFormat("Dismissed at prompt instantiated at {0}. Duration: {1} seconds",
                          "OpenDefaultPopup", engine::Time::RealtimeSinceStartup() - createdAt);
      onDismissed();
      if (ConsentPromptViewBase* view = handle.Get())
        engine::GameObject::Destroy(view->GetGameObject());
    };
  });
}

// Precondition: Service() is not null. OnServiceReady, the caller, has checked that.
void DataUsageConsentManager::CmpConsentFlow() {
  Logger().Debug("CMP Consent Flow started");
  Logger().Debug("Showing Basic Consent Form...");
  basicFormShownAt_ = engine::Time::RealtimeSinceStartup();
  IDataUsageConsentService* service = Service();
  // Connected before the form is shown, so that a close raised straight away still ends the start.
  basicFormClosed_ = service->BasicConsentFormClosed().Add([this] {
    // Only the first close belongs to the start-up. Without this, a form reopened later through
    // ShowBasicConsentForm would run the finishing steps again.
    basicFormClosed_.Disconnect();
    Logger().DebugFormat("Basic Consent Form closed. Duration: {0} seconds",
                         engine::Time::RealtimeSinceStartup() - basicFormShownAt_);
    if (UserConsent() != UserResponse::Unknown) {
      Logger().Debug(std::string("Before CMP, UserConsent is already given: ") +
                     UserResponseName(UserConsent()) + ". Finishing initialization...");
    } else {
      // With no earlier answer, closing the form records Yes as the general answer. The choices
      // per template, vendor or provider are kept apart and are read by GetConsent.
      SetUserConsent(UserResponse::Yes);
      Logger().Debug("ATT is not required. Finishing initialization...");
    }
    FinishInitialization();
  });
  service->ShowBasicConsentForm();
}

void DataUsageConsentManager::FinishInitialization() {
  // Queued so that the report runs outside the form or prompt callback that led here. A null
  // setResult_ makes it a no-op.
  Kitsmith::Utilities::MainThreadDispatcher::Enqueue([this] {
    if (!setResult_) return;
    // A lookup timeout is reported as a failure even though the whole consent flow has run; a
    // failed service start alone still reports Initialized.
    setResult_(geoLocationFetchingFailed_ ? InitializationResult::FailedToInitialize
                                          : InitializationResult::Initialized);
  });
}

void DataUsageConsentManager::ServiceOnConsentUpdated() {
  SJ_MAIN_THREAD_ONLY("DataUsageConsentManager::ServiceOnConsentUpdated");
  IDataUsageConsentService* service = Service();
  if (!service) return;
  // The order matters: both parse steps read their text back from the store, so the strings must
  // be saved first, and subscribers may query at once, so the event is raised last.
  SetTcString(service->TCString());
  SetAcString(service->ACString());
  // A service without a map stores an empty one, which replaces the map saved before.
  SetConsentMap(service->ConsentMap().value_or(std::map<std::string, bool>{}));
  ParseTcString();
  ParseAcString();
  Logger().Debug("TCString: " + TcString());
  Logger().Debug("ACString: " + AcString());
  ConsentUpdated().Raise();
}

void DataUsageConsentManager::ParseTcString() {
  std::string text = TcString();
  // Returning here leaves tcfMap_ untouched, as a failed decode does. Until a first string has
  // been decoded it is empty, and the vendor query answers Unknown.
  if (text.empty()) {
    Logger().Error("TCString is null or empty");
    return;
  }
  std::string reason;
  auto parsed = platform::iabtcf::TcStringDecoder::Decode(text, &reason);
  if (!parsed) {
    // The last good map stays: a damaged string must not turn consents into refusals.
    Logger().Error("TCString could not be parsed (" + reason + "); keeping the previous TCF data");
    return;
  }
  tcfMap_ = std::move(*parsed);
  // The check avoids building the whole JSON text when debug logging is off.
  if (Logger().IsDebugEnabled()) Logger().Debug(platform::iabtcf::ToJson(*tcfMap_).dump(2));
}

// Like ParseTcString, a failed parse keeps the previous atpMap_. The provider query treats an id
// found in that list as consented.
void DataUsageConsentManager::ParseAcString() {
  AcStringParseResult result = AcStringParser::Parse(AcString());
  if (!result.ok) {
    Logger().Error(result.error);
    return;
  }
  atpMap_ = result.atpIds;
  Logger().Debug("Specification Version: " + result.version);
  Logger().Debug("User-Consented ATP IDs: " + Join(result.consentedIds));
  Logger().Debug("Disclosed ATP IDs: " + Join(result.DisclosedNotConsented()));
}

// --- State ----------------------------------------------------------------------------------

UserResponse DataUsageConsentManager::UserConsent() {
  // The stored numbers are a format that outlives the launch: 1 reads as Yes, 2 as No, and a
  // missing key or any other number as Unknown. SetUserConsentValue writes the enum's own value,
  // so renumbering UserResponse would change the meaning of saved answers.
  int stored = engine::Preferences::GetInt(kUserConsentKey, 0);
  return stored == 1 ? UserResponse::Yes : stored == 2 ? UserResponse::No : UserResponse::Unknown;
}

void DataUsageConsentManager::SetUserConsentValue(UserResponse response) {
  SJ_MAIN_THREAD_ONLY("DataUsageConsentManager::SetUserConsentValue");
  engine::Preferences::SetInt(kUserConsentKey, static_cast<int>(response));
}

void DataUsageConsentManager::SetUserConsent(UserResponse response) {
  SetUserConsentValue(response);
  Instance().Logger().InfoFormat("Setting user consent as {0}", UserResponseName(response));
}

IDataUsageConsentService* DataUsageConsentManager::Service() {
  DataUsageConsentManager& self = Instance();
  // A flag hides the service while service_ keeps its pointer. A registration that arrives after
  // the drop therefore does not bring a service back.
  return self.serviceDropped_ ? nullptr : self.service_;
}

Area DataUsageConsentManager::CurrentArea() {
  // The service's own view wins when it has one. Otherwise this is the lookup's decision, which
  // reads Safe until DecideArea has run.
  IDataUsageConsentService* service = Service();
  if (service) {
    if (auto area = service->CurrentArea()) return *area;
  }
  return Instance().decidedArea_;
}

bool DataUsageConsentManager::IsConsentRequiredInThisLocationFromCmp() {
  IDataUsageConsentService* service = Service();
  // False when there is no service or a safe area dropped it, and all three GetConsent overloads
  // then answer Yes.
  return service && service->IsConsentRequiredInThisLocation();
}

bool DataUsageConsentManager::ShouldCollectConsentFromCmp() {
  IDataUsageConsentService* service = Service();
  return service && service->ShouldCollectConsent();
}

bool DataUsageConsentManager::GeoLocationFetchingFailed() {
  return Instance().geoLocationFetchingFailed_;
}

std::string DataUsageConsentManager::CountryCode() {
  IDataUsageConsentService* service = Service();
  // A ready service gives the live value; before that, the store gives what an earlier
  // OnServiceReady saved. RegionCode follows the same rule.
  if (service && service->Ready()) return service->CountryCode();
  return Instance().Store().GetText("CountryCode");
}

void DataUsageConsentManager::SetCountryCode(const std::string& code) {
  SJ_MAIN_THREAD_ONLY("DataUsageConsentManager::SetCountryCode");
  Instance().Store().SetText("CountryCode", code);
}

std::string DataUsageConsentManager::RegionCode() {
  IDataUsageConsentService* service = Service();
  if (service && service->Ready()) return service->RegionCode();
  return Instance().Store().GetText("RegionCode");
}

void DataUsageConsentManager::SetRegionCode(const std::string& code) {
  SJ_MAIN_THREAD_ONLY("DataUsageConsentManager::SetRegionCode");
  Instance().Store().SetText("RegionCode", code);
}

std::map<std::string, bool> DataUsageConsentManager::ConsentMap() {
  // This is the saved copy from the last service update. GetConsent by template id asks the
  // service itself instead, so the two can differ until an update arrives.
  return Instance().Store().GetMap("ConsentMap");
}

void DataUsageConsentManager::SetConsentMap(const std::map<std::string, bool>& map) {
  SJ_MAIN_THREAD_ONLY("DataUsageConsentManager::SetConsentMap");
  Instance().Store().SetMap("ConsentMap", map);
}

std::string DataUsageConsentManager::TcString() {
  return Instance().Store().GetText("TcString");
}

void DataUsageConsentManager::SetTcString(const std::string& text) {
  SJ_MAIN_THREAD_ONLY("DataUsageConsentManager::SetTcString");
  Instance().Store().SetText("TcString", text);
}

std::string DataUsageConsentManager::AcString() {
  return Instance().Store().GetText("AcString");
}

void DataUsageConsentManager::SetAcString(const std::string& text) {
  SJ_MAIN_THREAD_ONLY("DataUsageConsentManager::SetAcString");
  Instance().Store().SetText("AcString", text);
}

const std::optional<platform::iabtcf::TcString>& DataUsageConsentManager::TcfMap() {
  // Refers to the live member, so the next successful ParseTcString changes what the caller sees.
  // Copy the value to keep it; the same holds for AtpMap.
  return Instance().tcfMap_;
}

const std::optional<std::vector<uint64_t>>& DataUsageConsentManager::AtpMap() {
  return Instance().atpMap_;
}

// --- Queries --------------------------------------------------------------------------------

UserResponse DataUsageConsentManager::GetConsent(std::string_view templateID) {
  Utilities::ILog& log = Instance().Logger();
  std::string id(templateID);
  if (!IsConsentRequiredInThisLocationFromCmp()) {
    log.Debug("Consent not required in this location from CMP. Returning Yes for " + id);
    return UserResponse::Yes;
  }
  // Service() cannot be null here, because the check above is true only with a service.
  auto map = Service()->ConsentMap();
  if (!map) {
    log.Warn("ConsentMap is null. Returning Unknown");
    return UserResponse::Unknown;
  }
  auto it = map->find(id);
  if (it == map->end()) {
    log.Warn("Consent for " + id + " is not found in ConsentMap. Returning Unknown");
    return UserResponse::Unknown;
  }
  log.DebugFormat("Consent for {0} is {1}", id, it->second);
  return it->second ? UserResponse::Yes : UserResponse::No;
}

// Yes needs every purpose to be covered, either by consent or by legitimate interest, and the two
// may be mixed across purposes. Each basis counts only when both the vendor and the purpose are
// listed for it.
UserResponse DataUsageConsentManager::GetConsent(int vendorID, const std::vector<int>& purposeIDs) {
  Utilities::ILog& log = Instance().Logger();
  std::string purposes = Join(purposeIDs);
  if (!IsConsentRequiredInThisLocationFromCmp()) {
    log.DebugFormat(
        "Consent is not required in this location from CMP. Returning Yes for vendor {0} and "
        "purposes {1}",
        vendorID, purposes);
    return UserResponse::Yes;
  }
  const auto& tcf = TcfMap();
  if (!tcf) {
    log.WarnFormat("TcfMap is null. Returning Unknown for vendor {0} and purposes {1}", vendorID,
                   purposes);
    return UserResponse::Unknown;
  }
  const auto& core = tcf->core;
  bool hasConsent = core.vendorConsents.count(vendorID) != 0;
  bool hasInterest = core.vendorLegitimateInterests.count(vendorID) != 0;
  if (!hasConsent && !hasInterest) {
    log.WarnFormat(
        "Vendor {0} isn't in the vendor consents list or vendor legitimate interests list. "
        "Returning No for vendor {1} "
        "and purposes {2}",
        vendorID, vendorID, purposes);
    return UserResponse::No;
  }
  // With vendor 10 in the consents only, purposes {1, 3} and purposeConsents {1}, purpose 1 sets
  // true, then purpose 3 sets false and stops the loop, so the answer is No. An empty purpose list
  // never enters the loop and also gives No.
  bool result = false;
  for (int purpose : purposeIDs) {
    if (hasConsent && core.purposeConsents.count(purpose)) {
      log.DebugFormat("Vendor {0} has consent for purpose id {1}", vendorID, purpose);
      result = true;
    } else if (hasInterest && core.purposeLegitimateInterests.count(purpose)) {
      log.DebugFormat("Vendor {0} has legitimate interest for purpose id {1}", vendorID, purpose);
      result = true;
    } else {
      log.WarnFormat("Vendor {0} doesn't have consent or legitimate interest for purpose id {1}",
                     vendorID, purpose);
      result = false;
      break;
    }
  }
  log.DebugFormat("Returning {0} for vendor {1} and purposes {2}", result, vendorID, purposes);
  return result ? UserResponse::Yes : UserResponse::No;
}

UserResponse DataUsageConsentManager::GetConsent(uint64_t providerID) {
  Utilities::ILog& log = Instance().Logger();
  if (!IsConsentRequiredInThisLocationFromCmp()) {
    log.DebugFormat(
        "Consent is not required in this location from CMP. Returning Yes for Google ATP ID: {0}.",
        providerID);
    return UserResponse::Yes;
  }
  // Unknown means no AC string has been parsed yet; once a list exists, an id missing from it is a
  // plain No.
  const auto& atp = AtpMap();
  if (!atp) {
    log.WarnFormat("AtpMap is null. Returning Unknown for Google ATP {0}", providerID);
    return UserResponse::Unknown;
  }
  bool consented = std::find(atp->begin(), atp->end(), providerID) != atp->end();
  log.DebugFormat("Consent for Google ATP ID: {0} is {1}", providerID, consented);
  return consented ? UserResponse::Yes : UserResponse::No;
}

// --- Forms and events -----------------------------------------------------------------------

void DataUsageConsentManager::ShowBasicConsentForm() {
  if (IDataUsageConsentService* service = Service()) service->ShowBasicConsentForm();
}

void DataUsageConsentManager::ShowAdvancedConsentForm() {
  if (IDataUsageConsentService* service = Service()) service->ShowAdvancedConsentForm();
}

DataUsageConsentManager::Event& DataUsageConsentManager::ConsentUpdated() {
  // Allocated once and never freed, so handlers can still be removed during shutdown. It is not
  // part of the instance, so subscribers stay connected across ResetForTests.
  static Event* event = new Event();
  return *event;
}

Kitsmith::Utilities::Connection DataUsageConsentManager::AddBasicConsentFormClosed(
    Kitsmith::Utilities::Callback<> handler) {
  // The handler goes directly to the current service. Without one it is discarded, not kept for a
  // later registration, and the caller gets an empty Connection.
  if (IDataUsageConsentService* service = Service())
    return service->BasicConsentFormClosed().Add(std::move(handler));
  return {};
}

void DataUsageConsentManager::RemoveBasicConsentFormClosed(
    const Kitsmith::Utilities::Callback<>& handler) {
  if (IDataUsageConsentService* service = Service())
    service->BasicConsentFormClosed().Remove(handler);
}

Kitsmith::Utilities::Connection DataUsageConsentManager::AddAdvancedConsentFormClosed(
    Kitsmith::Utilities::Callback<> handler) {
  if (IDataUsageConsentService* service = Service())
    return service->AdvancedConsentFormClosed().Add(std::move(handler));
  return {};
}

void DataUsageConsentManager::RemoveAdvancedConsentFormClosed(
    const Kitsmith::Utilities::Callback<>& handler) {
  if (IDataUsageConsentService* service = Service())
    service->AdvancedConsentFormClosed().Remove(handler);
}

}  // namespace CorvellaGames::DataUsageConsent
