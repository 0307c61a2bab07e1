// Stand-in for the Usercentrics consent-management SDK: start with settings and ruleset ids,
// the ready status for the player's location, the CMP variant, the TCF, additional-consent
// and US-privacy strings, consent and mediation subscriptions, and the first and second
// consent layers. Work happens on the SDK's own thread; every callback is delivered on the
// main thread (engine::MainThread), as the real SDK delivers to its scene object.
// A layer is shown by the installed presenter (a screen on the desktop) or, headless, answered
// by the scenario's autoAnswer; either way AnswerLayer closes it with the player's choice,
// and the stand-in stores that choice and writes TC and AC strings for it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/usercentrics/UsercentricsTypes.h"

namespace platform::usercentrics {

// What the SDK "knows" about this player and its settings; tests and the runner set it.
struct UsercentricsScenario {
  bool initializeFails = false;
  std::string initializeError = "Usercentrics: invalid settings id";
  bool initializeThrows = false;
  UsercentricsLocation location{"DE", ""};
  bool bannerRequired = true;
  std::optional<UsercentricsVariant> variant = UsercentricsVariant::TCF;  // none: no CMP data
  // The services of the settings, consented together. By default those this game asks about:
  // Admost, Facebook, Firebase crash reports (the SDK bridges), Adjust and Firebase analytics.
  std::vector<std::string> templateIds{"Sc6dGLkk0-qsbU", "zih2LTZ_z", "qW4E7tg5K", "Qn0FfuD2",
                                       "mjFsy8lQX"};
  std::vector<int> tcfVendorIds{755};
  std::vector<uint64_t> atpIds{1, 35, 41};
  bool tcfDataAnswers = true;  // false: GetTCFData never calls back
  bool hasAdditionalConsentData = true;
  bool hasUspData = true;
  // Headless answer to a layer when no presenter is installed (else the command line's
  // "--consent=accept|deny"); none leaves it open.
  std::optional<bool> autoAnswer;
};

enum class LayerKind { First, Second };

class Usercentrics {
 public:
  using ReadyCallback = std::function<void(UsercentricsReadyStatus)>;
  using ErrorCallback = std::function<void(std::string message)>;
  using DismissCallback = std::function<void(UsercentricsConsentUserResponse)>;
  // Shows an open layer; the UI answers with AnswerLayer. Runs on the main thread.
  using Presenter = std::function<void(LayerKind kind, const BannerSettings& settings)>;

  static Usercentrics& Instance();

  // Set before Initialize.
  std::string RulesetID;
  std::string SettingsID;
  UsercentricsOptions Options;
  std::string ObjectName;  // the scene object's name the caller gave it

  // Throws std::runtime_error when the scenario says so (as the native start may).
  void Initialize(ReadyCallback onReady, ErrorCallback onError);
  std::optional<CmpData> GetCmpData() const;
  void GetTCFData(std::function<void(TCFData)> callback);
  std::optional<AdditionalConsentModeData> GetAdditionalConsentModeData() const;
  std::optional<USPData> GetUSPData() const;
  void SubscribeOnConsentUpdated(std::function<void(UpdatedConsentEvent)> callback);
  void SubscribeOnConsentMediation(std::function<void(MediationResultEvent)> callback);
  void ShowFirstLayer(DismissCallback onDismiss);
  void ShowSecondLayer(const BannerSettings& settings, DismissCallback onDismiss);

  // Stand-in controls.
  void SetScenario(UsercentricsScenario scenario);
  UsercentricsScenario Scenario() const;
  void SetPresenter(Presenter presenter);
  bool LayerOpen() const;
  std::optional<LayerKind> OpenLayer() const;
  // Closes the open layer: true accept all, false deny all, none closes without a choice.
  // Nothing happens when no layer is open.
  void AnswerLayer(std::optional<bool> acceptAll);
  // The player's stored choice (a returning player has one); kept in the engine's preferences
  // ("Usercentrics.Decision") unless another decision store is installed.
  std::optional<bool> StoredDecision() const;
  void SetStoredDecision(std::optional<bool> accepted);
  // Where the choice lives between runs; Reset restores the preferences.
  void SetDecisionStore(std::function<std::optional<bool>()> load, std::function<void(bool)> save);

  // What the caller did: "Initialize", "GetTCFData", "ShowFirstLayer", "ShowSecondLayer", ...
  std::vector<std::string> Calls() const;
  std::optional<BannerSettings> LastBannerSettings() const;
  void WaitIdle();
  void Reset();

  // The strings the stand-in writes for a choice (none: the player has not chosen).
  std::string TcStringFor(std::optional<bool> accepted) const;
  std::string AcStringFor(std::optional<bool> accepted) const;

 private:
  Usercentrics() = default;
  void PresentLayer(LayerKind kind, const BannerSettings& settings, DismissCallback onDismiss);
};

}  // namespace platform::usercentrics
