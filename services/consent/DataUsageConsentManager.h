// The consent module. Once per launch it decides the player's regulation area (a lookup raced
// against 7000 ms), asks for consent through the registered consent-management service or the
// game's default pop-up, keeps the answers (preference "userConsent", Vaulty store
// "DataUsageConsentManager"), and then answers every other module's consent questions.
// It reports only after a whole flow has run (on a first launch, after the player answered).
// Main thread; every query is safe at any time (before the report it answers from what is
// known). One instance, never destroyed; all queries are static.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Task.h"
#include "engine/routine/Routine.h"
#include "framework/bridges/ResettableInstance.h"
#include "framework/consent/ConsentTypes.h"
#include "framework/core/Module.h"
#include "framework/logging/LogManager.h"
#include "platform/iabtcf/TcString.h"
#include "services/consent/DataUsageConsentConfig.h"
#include "services/consent/IDataUsageConsentService.h"

namespace CorvellaGames::DataUsageConsent {

class DataUsageConsentDebugger;
class ConsentStore;

class DataUsageConsentManager
    : public Kitsmith::Module<DataUsageConsentManager, DataUsageConsentConfig,
                              DataUsageConsentDebugger>,
      public Kitsmith::IUserResponseHandler {
 public:
  using Event = Kitsmith::Utilities::CallbackList<>;
  using Module::Initialize;
  static constexpr double kLookupTimeoutSeconds = 7.0;
  static constexpr const char* kUserConsentKey = "userConsent";
  static constexpr const char* kStoreId = "DataUsageConsentManager";

  // The module (shadows the base's so that tests can replay a launch with ResetForTests).
  static DataUsageConsentManager& Instance();
  // Tests only: a fresh module as at a new launch (the stored state stays where it is stored).
  static void ResetForTests();

  Utilities::ILog& Logger() override {
    return Utilities::LogManager::GetLogger("DataUsageConsentManager");
  }

  // Start-up hooks: the lookup (earliest phase) and the debug page / auto start (after the
  // first scene's objects exist).
  static void PreInitialize();
  // Lets the framework's SDK bridges reach this module (PreInitialize does it too).
  static void ProvideToBridges();
  static void Inject();
  // The consent service's registration; the first one stays.
  static void RegisterService(IDataUsageConsentService* service);

  static UserResponse UserConsent();
  static void SetUserConsentValue(UserResponse response);  // the property's setter
  static void SetUserConsent(UserResponse response);       // the same, with a log line

  static Area CurrentArea();
  static bool IsConsentRequiredInThisLocationFromCmp();
  static bool ShouldCollectConsentFromCmp();
  static bool GeoLocationFetchingFailed();
  // The registered service, or null (also once a safe area dropped it).
  static IDataUsageConsentService* Service();

  static std::string CountryCode();
  static void SetCountryCode(const std::string& code);
  static std::string RegionCode();
  static void SetRegionCode(const std::string& code);
  static std::map<std::string, bool> ConsentMap();
  static void SetConsentMap(const std::map<std::string, bool>& map);
  static std::string TcString();
  static void SetTcString(const std::string& text);
  static std::string AcString();
  static void SetAcString(const std::string& text);
  static const std::optional<platform::iabtcf::TcString>& TcfMap();
  static const std::optional<std::vector<uint64_t>>& AtpMap();

  // The consent queries; Yes wherever consent is not required at the player's location.
  static UserResponse GetConsent(std::string_view templateID);
  static UserResponse GetConsent(int vendorID, const std::vector<int>& purposeIDs);
  static UserResponse GetConsent(uint64_t providerID);  // a Google ATP id

  static void ShowBasicConsentForm();
  static void ShowAdvancedConsentForm();

  // Raised on the main thread after the module took over new consents from the service.
  static Event& ConsentUpdated();
  // Forwards to the service's events; nothing without a service.
  static Kitsmith::Utilities::Connection AddBasicConsentFormClosed(
      Kitsmith::Utilities::Callback<> handler);
  static void RemoveBasicConsentFormClosed(const Kitsmith::Utilities::Callback<>& handler);
  static Kitsmith::Utilities::Connection AddAdvancedConsentFormClosed(
      Kitsmith::Utilities::Callback<> handler);
  static void RemoveAdvancedConsentFormClosed(const Kitsmith::Utilities::Callback<>& handler);

  // The parse steps (public for the debug page and tests).
  void ParseTcString();
  void ParseAcString();

 protected:
  void Initialize(SetResult setResult) override;

 private:
  friend class Kitsmith::ResettableInstance<DataUsageConsentManager>;
  DataUsageConsentManager();

  ConsentStore& Store();
  engine::Routine ContinueInitialization();
  void DecideArea();
  void InitializeService();
  void OnServiceReady(Kitsmith::InitializationResult result);
  void DefaultConsentFlow();
  void OpenDefaultPopup(std::function<void()> onDismissed);
  void CmpConsentFlow();
  void FinishInitialization();
  void ServiceOnConsentUpdated();

  IDataUsageConsentService* service_ = nullptr;
  bool serviceDropped_ = false;
  engine::Task<Area> lookupTask_;
  bool lookupStarted_ = false;
  Area decidedArea_ = Area::Safe;
  bool geoLocationFetchingFailed_ = false;
  SetResult setResult_;
  std::optional<platform::iabtcf::TcString> tcfMap_;
  std::optional<std::vector<uint64_t>> atpMap_;
  std::unique_ptr<ConsentStore> store_;
  Kitsmith::Utilities::Connection basicFormClosed_;
  Kitsmith::Utilities::Connection serviceConsentUpdated_;
  double basicFormShownAt_ = 0;
};

}  // namespace CorvellaGames::DataUsageConsent
