// The consent module's consent-management service over the Usercentrics SDK: starts it with
// the app's settings and ruleset ids, reads what it decided for the player's location, keeps
// the consent strings and the map of consent per template id, shows its first and second
// layers, and reports every consent change (ConsentUpdated). Main thread: the SDK delivers its
// results there. One instance, never destroyed; registers with the consent module before the
// first scene.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "framework/bridges/ResettableInstance.h"
#include "framework/core/Service.h"
#include "framework/logging/LogManager.h"
#include "platform/usercentrics/UsercentricsTypes.h"
#include "services/consent/DataUsageConsentManager.h"
#include "services/consent/usercentrics/UsercentricsDataUsageConsentServiceConfig.h"

namespace CorvellaGames::DataUsageConsent {

// The getters only return stored state, which OnReady, OnConsentUpdated and Fail change. Before
// the ready status arrives they answer false, an empty string, an empty map or no area, so callers
// should wait for the result before they rely on them.
class UsercentricsDataUsageConsentService
    : public Kitsmith::Service<UsercentricsDataUsageConsentService, DataUsageConsentManager,
                               DataUsageConsentConfig, DataUsageConsentDebugger>,
      public IDataUsageConsentService {
 public:
  // Pause between two looks at tcStringArrived_ in OnReady, about six looks a second.
  static constexpr double kTcStringPollSeconds = 0.167;

  static UsercentricsDataUsageConsentService& Instance() {
    return Kitsmith::ResettableInstance<UsercentricsDataUsageConsentService>::Get();
  }
  static void ResetForTests() {
    Kitsmith::ResettableInstance<UsercentricsDataUsageConsentService>::Reset();
  }
  // Registration hook before the first scene.
  static void Register() { Instance().RegisterToModule(); }

  Utilities::ILog& Logger() override {
    return Utilities::LogManager::GetLogger("DUCM - Usercentrics");
  }
  void RegisterToModule() override { DataUsageConsentManager::RegisterService(this); }

  // IDataUsageConsentService
  void WhenReady(Kitsmith::Utilities::Callback<Kitsmith::InitializationResult> callback) override {
    // The qualified name is needed: a plain WhenReady would find this override first and call
    // itself without end. Ready and Initialize below are qualified for the same reason.
    InitializationCore::WhenReady(std::move(callback));
  }
  bool Ready() const override { return InitializationCore::Ready(); }
  // Hands over to the base class; this service's own start steps are in the protected overload
  // that takes a SetResult.
  void Initialize() override { Service::Initialize(); }
  const IDataUsageConsentServiceConfig* ServiceConfig() const override;
  bool IsConsentRequiredInThisLocation() const override { return isConsentRequiredInThisLocation_; }
  bool ShouldCollectConsent() const override { return shouldCollectConsent_; }
  Event& BasicConsentFormClosed() override { return basicConsentFormClosed_; }
  Event& AdvancedConsentFormClosed() override { return advancedConsentFormClosed_; }
  Event& ConsentUpdated() override { return consentUpdated_; }
  // Empty until CMP data has been read, which callers must not take for Area::Safe.
  std::optional<Area> CurrentArea() const override { return currentArea_; }
  // The optional is always filled and holds a copy, so "nothing known yet" shows as an empty map
  // and not as an empty optional.
  std::optional<std::map<std::string, bool>> ConsentMap() const override { return consentMap_; }
  std::string TCString() const override { return tcString_; }
  std::string ACString() const override { return acString_; }
  std::string USPString() const { return uspString_; }
  std::string CountryCode() const override { return countryCode_; }
  std::string RegionCode() const override { return regionCode_; }
  void ShowBasicConsentForm() override;
  void ShowAdvancedConsentForm() override;
  void LogTCFData() override;
  void LogACData() override;
  std::string TypeName() const override { return "UsercentricsDataUsageConsentService"; }

 protected:
  void Initialize(SetResult setResult) override;

 private:
  // Lets the holder reach the private constructor, which keeps other code from making a second
  // instance.
  friend class Kitsmith::ResettableInstance<UsercentricsDataUsageConsentService>;
  UsercentricsDataUsageConsentService() = default;

  UsercentricsDataUsageConsentServiceConfig* Config() const;
  // Reports the failure but does not end the caller, which must return by itself.
  void Fail(Kitsmith::FailureReason reason);
  engine::Routine OnReady(platform::usercentrics::UsercentricsReadyStatus status);
  void OnConsentUpdated(const platform::usercentrics::UpdatedConsentEvent& event);
  void OnConsentMediation(const platform::usercentrics::MediationResultEvent& event);
  void ApplyConsents(
      const std::vector<platform::usercentrics::UsercentricsServiceConsent>& consents);

  // Kept as a member because the SDK callbacks and OnReady report through it after Initialize has
  // returned.
  SetResult setResult_;
  // Mutable, as is the flag below, because the const Config loads on first use.
  mutable std::unique_ptr<UsercentricsDataUsageConsentServiceConfig> config_;
  mutable bool configLoaded_ = false;
  std::map<std::string, bool> consentMap_;
  std::string tcString_, acString_, uspString_;
  // Set by the TCF callback and polled by OnReady. A flag of its own is needed because the string
  // may arrive empty, so tcString_ cannot show whether it came.
  bool tcStringArrived_ = false;
  bool isConsentRequiredInThisLocation_ = false;
  bool shouldCollectConsent_ = false;
  Event basicConsentFormClosed_, advancedConsentFormClosed_, consentUpdated_;
  std::optional<Area> currentArea_;
  std::string countryCode_, regionCode_;
};

}  // namespace CorvellaGames::DataUsageConsent
