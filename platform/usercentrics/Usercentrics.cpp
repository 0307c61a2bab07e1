/*
 * Simulates a consent-management SDK driven by a scenario. Initialize loads the stored decision
 * and reports whether to ask the player, a layer call opens a consent layer, and AnswerLayer
 * records, saves and announces the answer. The getters derive their consent strings from the
 * current decision and scenario. Scenario, decision, open layer and listeners share one
 * process-wide state under a non-recursive mutex, so methods copy what they need and release it
 * before calling helpers that lock again. Results reach callers through the main thread, those of
 * Initialize and GetTCFData by way of the SDK thread.
 */
#include "platform/usercentrics/Usercentrics.h"

#include <cctype>
#include <chrono>
#include <mutex>
#include <stdexcept>

#include "engine/MainThread.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/storage/Preferences.h"
#include "platform/callbacks/CallbackThreads.h"
#include "platform/common/SdkThread.h"
#include "platform/iabtcf/TcStringEncoder.h"
#include "platform/usercentrics/UsercentricsLayerScreen.h"

namespace platform::usercentrics {
namespace {

constexpr int kUsercentricsCmpId = 5;
constexpr int kVendorListVersion = 150;

// Like the real SDK, the stand-in keeps the player's choice on the device between runs.
constexpr const char* kDecisionKey = "Usercentrics.Decision";  // 1 accepted, 0 denied

// Empty means that nothing was stored, which is not the same as a stored denial: Initialize asks
// for consent only in the first case. A stored value other than 1 reads as denied.
std::optional<bool> LoadStoredDecision() {
  if (!engine::Preferences::HasKey(kDecisionKey)) return std::nullopt;
  return engine::Preferences::GetInt(kDecisionKey, 0) == 1;
}

void SaveStoredDecision(bool accepted) {
  engine::Preferences::SetInt(kDecisionKey, accepted ? 1 : 0);
}

// The layer waiting for AnswerLayer, with the callback that is owed to whoever showed it.
struct OpenLayerState {
  LayerKind kind;
  Usercentrics::DismissCallback onDismiss;
};

struct SdkState {
  mutable std::mutex mutex;
  UsercentricsScenario scenario;
  Usercentrics::Presenter presenter;
  // Three states: empty while no choice is known, true for accepted, false for denied. Closing a
  // layer without a choice leaves it as it was.
  std::optional<bool> decision;
  // Both store functions can be replaced through SetDecisionStore; an empty one switches loading
  // or saving off.
  std::function<std::optional<bool>()> loadDecision = LoadStoredDecision;
  std::function<void(bool)> saveDecision = SaveStoredDecision;
  bool ready = false;
  std::optional<OpenLayerState> layer;
  std::vector<std::function<void(UpdatedConsentEvent)>> consentListeners;
  std::vector<std::function<void(MediationResultEvent)>> mediationListeners;
  std::vector<std::string> calls;
  std::optional<BannerSettings> bannerSettings;
  // Goes up with each answered or closed layer and is not set back by Reset, so controller ids do
  // not repeat within a process.
  int controllerCounter = 0;
  SdkThread thread{"Usercentrics"};
};

SdkState& State() {
  static SdkState* state = new SdkState();
  return *state;
}

// Takes the mutex itself, so call it before locking. Code that already holds the lock pushes to
// calls directly, as Initialize and AnswerLayer do.
void Record(const std::string& call) {
  std::lock_guard lock(State().mutex);
  State().calls.push_back(call);
}

// Gives the two capital letters that the TC string's language and country fields take: "de-AT"
// becomes "DE", while "", "d" or "4x" gives the fallback. The casts to unsigned char are needed
// because isalpha and toupper are undefined for negative values.
std::string Letters(const std::string& text, const char* fallback) {
  if (text.size() < 2 || !std::isalpha(static_cast<unsigned char>(text[0])) ||
      !std::isalpha(static_cast<unsigned char>(text[1]))) {
    return fallback;
  }
  return {static_cast<char>(std::toupper(static_cast<unsigned char>(text[0]))),
          static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])))};
}

// One entry for each template id of the scenario. No decision counts as no consent: the status is
// true only when accepted holds true.
std::vector<UsercentricsServiceConsent> ConsentsFor(const UsercentricsScenario& scenario,
                                                    std::optional<bool> accepted) {
  std::vector<UsercentricsServiceConsent> consents;
  for (const auto& id : scenario.templateIds) {
    UsercentricsServiceConsent consent;
    consent.templateId = id;
    consent.status = accepted.value_or(false);
    consent.dataProcessor = "Service " + id;
    consents.push_back(consent);
  }
  return consents;
}

// Without a presenter or a scripted answer, the command line's "--consent=accept|deny" answers.
std::optional<bool> HeadlessAnswer(const UsercentricsScenario& scenario) {
  // A scripted answer wins over the command line. A value other than "accept" or "deny" gives no
  // answer, which leaves the layer to the player.
  if (scenario.autoAnswer) return scenario.autoAnswer;
  auto value = engine::Application::Arguments().Value("consent");
  if (value == "accept") return true;
  if (value == "deny") return false;
  return std::nullopt;
}

// Ids 1, 35 and 41 give "1.35.41"; an empty list gives an empty text.
std::string JoinIds(const std::vector<uint64_t>& ids) {
  std::string out;
  for (size_t i = 0; i < ids.size(); ++i) out += (i ? "." : "") + std::to_string(ids[i]);
  return out;
}

}  // namespace

Usercentrics& Usercentrics::Instance() {
  static Usercentrics* instance = new Usercentrics();
  return *instance;
}

void Usercentrics::Initialize(ReadyCallback onReady, ErrorCallback onError) {
  SdkState& s = State();
  UsercentricsScenario scenario;
  {
    std::lock_guard lock(s.mutex);
    s.calls.push_back("Initialize");
    scenario = s.scenario;
    // The load function runs with the mutex held, so a custom one must not call this class's
    // locking methods. If it returns nothing, a decision already in memory stays, such as one set
    // by SetStoredDecision.
    if (s.loadDecision) {
      if (auto stored = s.loadDecision()) s.decision = stored;
    }
  }
  // Thrown in the caller's own stack before anything is queued, so neither onReady nor onError is
  // called.
  if (scenario.initializeThrows) throw std::runtime_error("Usercentrics native start failed");
  // The task carries the scenario as it was at the call, but reads the decision when it runs, so a
  // choice made in between still counts.
  s.thread.Post([onReady = std::move(onReady), onError = std::move(onError), scenario] {
    SdkState& st = State();
    if (scenario.initializeFails) {
      engine::MainThread::Post([onError, message = scenario.initializeError] {
        platform::CallbackThreads::Record("Usercentrics.Initialize.onError");
        if (onError) onError(message);
      });
      return;
    }
    UsercentricsReadyStatus status;
    {
      std::lock_guard lock(st.mutex);
      st.ready = true;
      // A stored denial has a value too, so a player who refused is not asked again; only an
      // absent decision together with a required banner asks.
      status.shouldCollectConsent = scenario.bannerRequired && !st.decision.has_value();
      status.consents = ConsentsFor(scenario, st.decision);
    }
    status.geolocationRuleset.activeSettingsId = Instance().SettingsID;
    status.geolocationRuleset.bannerRequiredAtLocation = scenario.bannerRequired;
    status.location = scenario.location;
    engine::MainThread::Post([onReady, status] {
      platform::CallbackThreads::Record("Usercentrics.Initialize.onReady");
      if (onReady) onReady(status);
    });
  });
}

std::optional<CmpData> Usercentrics::GetCmpData() const {
  Record("GetCmpData");
  std::lock_guard lock(State().mutex);
  if (!State().scenario.variant) return std::nullopt;
  return CmpData{*State().scenario.variant, SettingsID};
}

void Usercentrics::GetTCFData(std::function<void(TCFData)> callback) {
  Record("GetTCFData");
  SdkState& s = State();
  UsercentricsScenario scenario;
  std::optional<bool> decision;
  {
    std::lock_guard lock(s.mutex);
    scenario = s.scenario;
    decision = s.decision;
  }
  // Plays an SDK that stays silent: the callback is dropped, so a caller cannot count on an
  // answer.
  if (!scenario.tcfDataAnswers) return;
  // TcStringFor locks through Scenario(), so it has to stay outside the block above. The string is
  // fixed here; an answer given before the callback runs does not change it.
  TCFData data{TcStringFor(decision), scenario.tcfVendorIds};
  s.thread.Post([callback = std::move(callback), data] {
    engine::MainThread::Post([callback, data] {
      platform::CallbackThreads::Record("Usercentrics.GetTCFData");
      if (callback) callback(data);
    });
  });
}

std::optional<AdditionalConsentModeData> Usercentrics::GetAdditionalConsentModeData() const {
  Record("GetAdditionalConsentModeData");
  std::optional<bool> decision;
  {
    std::lock_guard lock(State().mutex);
    if (!State().scenario.hasAdditionalConsentData) return std::nullopt;
    decision = State().decision;
  }
  // Built with the lock released, since AcStringFor also goes through Scenario().
  return AdditionalConsentModeData{AcStringFor(decision)};
}

std::optional<USPData> Usercentrics::GetUSPData() const {
  Record("GetUSPData");
  std::lock_guard lock(State().mutex);
  if (!State().scenario.hasUspData) return std::nullopt;
  // Version 1, notice given, opt-out of sale when denied, not covered by the LSPA.
  bool optedOut = State().decision.has_value() && !*State().decision;
  // A denial gives "1YYN"; both an acceptance and no decision give "1YNN".
  return USPData{std::string("1Y") + (optedOut ? "Y" : "N") + "N"};
}

void Usercentrics::SubscribeOnConsentUpdated(std::function<void(UpdatedConsentEvent)> callback) {
  Record("SubscribeOnConsentUpdated");
  std::lock_guard lock(State().mutex);
  // The listener stays until Reset clears the list, so whatever it captures has to live at least
  // that long.
  State().consentListeners.push_back(std::move(callback));
}

void Usercentrics::SubscribeOnConsentMediation(std::function<void(MediationResultEvent)> callback) {
  Record("SubscribeOnConsentMediation");
  std::lock_guard lock(State().mutex);
  State().mediationListeners.push_back(std::move(callback));
}

void Usercentrics::ShowFirstLayer(DismissCallback onDismiss) {
  Record("ShowFirstLayer");
  PresentLayer(LayerKind::First, BannerSettings{}, std::move(onDismiss));
}

void Usercentrics::ShowSecondLayer(const BannerSettings& settings, DismissCallback onDismiss) {
  Record("ShowSecondLayer");
  PresentLayer(LayerKind::Second, settings, std::move(onDismiss));
}

// Opens the layer and picks who answers it, in this order: an installed presenter, a scripted or
// command-line answer, the built-in screen if an engine is running. With none of these the layer
// stays open until AnswerLayer is called.
void Usercentrics::PresentLayer(LayerKind kind, const BannerSettings& settings,
                                DismissCallback onDismiss) {
  SdkState& s = State();
  Presenter presenter;
  std::optional<bool> autoAnswer;
  {
    std::lock_guard lock(s.mutex);
    // Replaces a layer that is still open; the earlier onDismiss is then not called.
    s.layer = OpenLayerState{kind, std::move(onDismiss)};
    // Recorded for the second layer only, so LastBannerSettings is not overwritten by the defaults
    // that ShowFirstLayer passes.
    if (kind == LayerKind::Second) s.bannerSettings = settings;
    presenter = s.presenter;
    autoAnswer = HeadlessAnswer(s.scenario);
  }
  if (presenter) {
    // Posted rather than called, so even a presenter that answers at once does so after the Show
    // call has returned.
    engine::MainThread::Post([presenter, kind, settings] { presenter(kind, settings); });
  } else if (autoAnswer) {
    engine::MainThread::Post([answer = *autoAnswer] { Instance().AnswerLayer(answer); });
  } else if (engine::Engine::Current()) {
    // Nobody scripted the answer: the player answers on a screen.
    engine::MainThread::Post([kind, settings] { UsercentricsLayerScreen::Show(kind, settings); });
  }
}

// Ends the open layer: true accepts all, false denies all, empty closes it without a choice. A
// close keeps the decision and the store as they are and tells no consent listener, but still
// reports the dismissal.
void Usercentrics::AnswerLayer(std::optional<bool> acceptAll) {
  SdkState& s = State();
  std::optional<OpenLayerState> layer;
  std::vector<std::function<void(UpdatedConsentEvent)>> listeners;
  std::vector<std::function<void(MediationResultEvent)>> mediation;
  UsercentricsScenario scenario;
  std::function<void(bool)> save;
  UsercentricsConsentUserResponse response;
  {
    std::lock_guard lock(s.mutex);
    // A second answer ends here, so onDismiss runs at most once for a layer.
    if (!s.layer) return;
    layer = std::move(s.layer);
    // A moved-from optional still has a value; without the reset the layer would go on counting as
    // open.
    s.layer.reset();
    s.calls.push_back(acceptAll ? (*acceptAll ? "AcceptAll" : "DenyAll") : "Close");
    if (acceptAll) s.decision = *acceptAll;
    // The posted task walks these copies, so a listener may subscribe another one while it runs;
    // the newcomer first hears the next answer.
    listeners = s.consentListeners;
    mediation = s.mediationListeners;
    scenario = s.scenario;
    save = s.saveDecision;
    response.controllerId = "uc-controller-" + std::to_string(++s.controllerCounter);
  }
  response.userInteraction = !acceptAll   ? UsercentricsUserInteraction::NoInteraction
                             : *acceptAll ? UsercentricsUserInteraction::AcceptAll
                                          : UsercentricsUserInteraction::DenyAll;
  if (acceptAll) {
    // Called with the lock released, so a custom save function may use this class. The decision in
    // memory is already the new one.
    if (save) save(*acceptAll);
    response.consents = ConsentsFor(scenario, acceptAll);
    UpdatedConsentEvent event{response.controllerId, TcStringFor(acceptAll), "",
                              AcStringFor(acceptAll), response.consents};
    // Reads the decision just stored above, so the string matches this answer. It also adds
    // "GetUSPData" to the recorded calls, right after "AcceptAll" or "DenyAll".
    if (auto usp = GetUSPData()) event.uspString = usp->uspString;
    MediationResultEvent mediated;
    for (const auto& consent : response.consents) {
      mediated.applied.push_back({consent.templateId, consent.dataProcessor, consent.status, true});
    }
    // The new consents are announced before the layer reports its dismissal.
    engine::MainThread::Post(
        [listeners, event, mediation, mediated, consentMediation = Options.consentMediation] {
          platform::CallbackThreads::Record("Usercentrics.OnConsentUpdated");
          for (const auto& listener : listeners) listener(event);
          // Captured from Options when the layer was answered; changing the option before this
          // task runs has no effect on it.
          if (consentMediation) {
            for (const auto& listener : mediation) listener(mediated);
          }
        });
  }
  // Hide runs first, so the old screen is gone when onDismiss opens another layer. It runs however
  // the layer was answered, also after a presenter or a scripted answer.
  engine::MainThread::Post([onDismiss = layer->onDismiss, response] {
    UsercentricsLayerScreen::Hide();
    platform::CallbackThreads::Record("Usercentrics.LayerDismissed");
    if (onDismiss) onDismiss(response);
  });
}

// Applies to calls made from now on; queued work keeps the copy it was given.
void Usercentrics::SetScenario(UsercentricsScenario scenario) {
  std::lock_guard lock(State().mutex);
  State().scenario = std::move(scenario);
}

UsercentricsScenario Usercentrics::Scenario() const {
  std::lock_guard lock(State().mutex);
  return State().scenario;
}

// An empty presenter brings back the scripted answer or the built-in screen.
void Usercentrics::SetPresenter(Presenter presenter) {
  std::lock_guard lock(State().mutex);
  State().presenter = std::move(presenter);
}

bool Usercentrics::LayerOpen() const {
  return OpenLayer().has_value();
}

std::optional<LayerKind> Usercentrics::OpenLayer() const {
  std::lock_guard lock(State().mutex);
  if (!State().layer) return std::nullopt;
  return State().layer->kind;
}

std::optional<bool> Usercentrics::StoredDecision() const {
  std::lock_guard lock(State().mutex);
  return State().decision;
}

// Sets the decision without a layer and without telling the consent listeners.
void Usercentrics::SetStoredDecision(std::optional<bool> accepted) {
  std::function<void(bool)> save;
  {
    std::lock_guard lock(State().mutex);
    State().decision = accepted;
    save = State().saveDecision;
  }
  if (accepted && save) save(*accepted);
  // The save function takes a plain bool and cannot express "no decision", so clearing removes the
  // preference key directly.
  if (!accepted) engine::Preferences::DeleteKey(kDecisionKey);
}

// Swaps the functions only: the decision in memory stays until the next Initialize loads through
// the new store.
void Usercentrics::SetDecisionStore(std::function<std::optional<bool>()> load,
                                    std::function<void(bool)> save) {
  std::lock_guard lock(State().mutex);
  State().loadDecision = std::move(load);
  State().saveDecision = std::move(save);
}

std::vector<std::string> Usercentrics::Calls() const {
  std::lock_guard lock(State().mutex);
  return State().calls;
}

std::optional<BannerSettings> Usercentrics::LastBannerSettings() const {
  std::lock_guard lock(State().mutex);
  return State().bannerSettings;
}

void Usercentrics::WaitIdle() {
  State().thread.WaitIdle();
}

void Usercentrics::Reset() {
  // Comes before the lock because queued SDK tasks take the same mutex, and so that none of them
  // sets state after the reset. Callbacks already passed on to the main thread are not withdrawn.
  WaitIdle();
  std::lock_guard lock(State().mutex);
  SdkState& s = State();
  s.scenario = UsercentricsScenario{};
  s.presenter = nullptr;
  s.decision.reset();
  s.loadDecision = LoadStoredDecision;
  s.saveDecision = SaveStoredDecision;
  engine::Preferences::DeleteKey(kDecisionKey);
  s.ready = false;
  s.layer.reset();
  s.consentListeners.clear();
  s.mediationListeners.clear();
  s.calls.clear();
  s.bannerSettings.reset();
  RulesetID.clear();
  SettingsID.clear();
  Options = UsercentricsOptions{};
  ObjectName.clear();
}

// Encodes the decision passed in, not the stored one, and takes the mutex through Scenario(), so
// callers must not hold it. Denied and undecided give the same content: no purposes, special
// features or vendors are set.
std::string Usercentrics::TcStringFor(std::optional<bool> accepted) const {
  UsercentricsScenario scenario = Scenario();
  iabtcf::TcString tc;
  auto& core = tc.core;
  // The TC string counts time in tenths of a second: 1,700,000,000,000 ms becomes 17,000,000,000.
  // One reading serves both stamps, so created and last updated are equal.
  int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count() /
                100;
  core.createdDeciseconds = now;
  core.lastUpdatedDeciseconds = now;
  core.cmpId = kUsercentricsCmpId;
  core.cmpVersion = 1;
  core.consentScreen = 1;
  core.consentLanguage = Letters(Options.defaultLanguage, "EN");
  core.vendorListVersion = kVendorListVersion;
  core.policyVersion = 4;
  core.isServiceSpecific = true;
  core.publisherCountryCode = Letters(scenario.location.countryCode, "AA");
  if (accepted.value_or(false)) {
    core.specialFeatureOptIns = {1, 2};
    for (int purpose = 1; purpose <= 11; ++purpose) core.purposeConsents.insert(purpose);
    // Purposes 1 and 3 to 6 are left out because this policy version allows them by consent only.
    core.purposeLegitimateInterests = {2, 7, 8, 9, 10, 11};
    core.vendorConsents.insert(scenario.tcfVendorIds.begin(), scenario.tcfVendorIds.end());
    core.vendorLegitimateInterests = core.vendorConsents;
  }
  return iabtcf::TcStringEncoder::Encode(tc);
}

// The list of ids moves between the consented and the disclosed part. Ids 1 and 35 give
// "2~1.35~dv." when accepted and "2~~dv.1.35" when denied or undecided; without ids both cases
// give "2~~dv.".
std::string Usercentrics::AcStringFor(std::optional<bool> accepted) const {
  UsercentricsScenario scenario = Scenario();
  std::string all = JoinIds(scenario.atpIds);
  if (accepted.value_or(false)) return "2~" + all + "~dv.";
  return "2~~dv." + all;
}

}  // namespace platform::usercentrics
