// The analytics back end over Firebase Analytics: it carries nearly every game event, the ad
// module's revenue events and the notification taps. It starts after the Firebase bridge
// (bounded by the shared start-up window), then sets the user id (the Adjust device id), the
// install-source properties and the consent. Before consent has set collection nothing goes
// to Firebase: sends wait until then. Names and values are checked against Firebase's
// limits; violations are logged, reported to Crashlytics as non-fatal and dropped.
// Main thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/bridges/ResettableInstance.h"
#include "framework/core/Service.h"
#include "framework/utilities/CallbackList.h"
#include "services/analytics/tracely/Tracely.h"
#include "services/analytics/tracely/TracelyDebugger.h"
#include "services/analytics/tracely/firebase/IFirebaseAnalyticsService.h"

namespace CorvellaGames::TracelyModule {

enum class PackageSource {
  PackageSourceUnspecified = 0,
  PackageSourceOther = 1,
  PackageSourceStore = 2,
  PackageSourceLocalFile = 3,
  PackageSourceDownloadedFile = 4
};
const char* ToString(PackageSource source);

struct InstallSourceInfo {
  std::optional<std::string> InitiatingPackageName;
  std::optional<std::string> InstallingPackageName;
  std::optional<std::string> OriginatingPackageName;
  PackageSource Source = PackageSource::PackageSourceUnspecified;
};

class FirebaseAnalyticsService final
    : public Kitsmith::Service<FirebaseAnalyticsService, Tracely, TracelyConfig, TracelyDebugger>,
      public IFirebaseAnalyticsService {
 public:
  static inline const std::vector<int> GOOGLE_AD_STORAGE_PURPOSE_IDS{1};
  static inline const std::vector<int> GOOGLE_AD_USER_DATA_PURPOSE_IDS{1, 7};
  static inline const std::vector<int> GOOGLE_AD_PERSONALIZATION_PURPOSE_IDS{3, 4};
  static inline const std::vector<int> GOOGLE_ANALYTICS_STORAGE_PURPOSE_IDS{9, 10};
  static constexpr const char* kTemplateId = "mjFsy8lQX";
  static constexpr size_t kUserIdLimit = 256;
  static constexpr size_t kPropertyNameLimit = 24;
  static constexpr size_t kPropertyValueLimit = 36;
  static constexpr size_t kEventNameLimit = 40;
  static constexpr size_t kParameterCountLimit = 25;
  static constexpr size_t kParameterNameLimit = 40;
  // The value limit of a parameter (100; longer for the page parameters).
  static size_t ParameterValueLimit(const std::string& name);

  // The back end (shadows the base's so that tests can replay a launch).
  static FirebaseAnalyticsService& Instance();

  Utilities::ILog& Logger() override;
  void RegisterToModule() override;
  static void Inject();

  void Initialize() override { Service::Initialize(); }
  bool Ready() const override { return Service::Ready(); }
  void WhenReady(Kitsmith::Utilities::Callback<Kitsmith::InitializationResult> callback) override {
    Service::WhenReady(std::move(callback));
  }

  void SendCustom(const std::string& eventName,
                  const std::optional<AnalyticsParameters>& parameters = std::nullopt) override;
  void SetUserId(const std::string& userId) override;
  void SetUserProperty(const std::string& property, const std::string& value) override;
  void SendAppOpen(const Extra& extraParameters = std::nullopt) override;
  void SendAdImpression(double revenue, const std::string& networkName, const std::string& adUnitId,
                        const std::string& adFormat, const std::string& sdkSource,
                        const std::string& currency,
                        const Extra& extraParameters = std::nullopt) override;
  void SendEarnVirtualCurrency(const std::string& currency, int64_t amount,
                               const Extra& extraParameters = std::nullopt) override;
  void SendEarnVirtualCurrency(const std::string& currency, double amount,
                               const Extra& extraParameters = std::nullopt) override;
  void SendLevelStart(const std::string& levelName,
                      const Extra& extraParameters = std::nullopt) override;
  void SendLevelEnd(const std::string& levelName, bool success,
                    const Extra& extraParameters = std::nullopt) override;
  void SendLevelUp(int64_t level, const Extra& extraParameters = std::nullopt) override;
  void SendLevelUp(int64_t level, const std::string& character,
                   const Extra& extraParameters = std::nullopt) override;
  void SendScreenView(const std::string& screenClass, const std::string& screenName,
                      const Extra& extraParameters = std::nullopt) override;
  void SendSpendVirtualCurrency(const std::string& currency, const std::string& itemName,
                                int64_t amount,
                                const Extra& extraParameters = std::nullopt) override;
  void SendSpendVirtualCurrency(const std::string& currency, const std::string& itemName,
                                double amount,
                                const Extra& extraParameters = std::nullopt) override;
  void SendTutorialBegin(const Extra& extraParameters = std::nullopt) override;
  void SendTutorialEnd(const Extra& extraParameters = std::nullopt) override;

  // Tests: a fresh back end as at a new launch.
  static void ResetForTests();

 protected:
  void Initialize(SetResult setResult) override;

 private:
  friend class Kitsmith::ResettableInstance<FirebaseAnalyticsService>;
  FirebaseAnalyticsService() = default;

  void OnBridgeReady(Kitsmith::InitializationResult result);
  void ApplyConsents();
  // Runs the send at once when consent has set collection, else once it has; a send whose
  // SDK call throws is held until the back end is initialized.
  void Send(const std::string& label, const std::string& throwWarning, std::function<void()> send);
  // Runs the action once the consent step has set collection (at once after that).
  void AfterConsent(std::function<void()> action);
  // A standard event: the written parameters go into a copy of extra (replacing same names).
  void SendStandard(const std::string& label, const std::string& event, const Extra& extra,
                    const AnalyticsParameters& written, const std::string& throwWarning);
  void LogEvent(const std::string& label, const std::string& shownName,
                const std::string& firebaseName, const std::optional<AnalyticsParameters>& p);

  SetResult _resultCallback;
  std::string timeoutContext_;  // the start window listened on, when the bridge was not ready
  bool collectionSet_ = false;  // the consent step has run once
  std::vector<std::function<void()>> waitingForConsent_;
  Kitsmith::Utilities::Connection consentUpdated_;
};

}  // namespace CorvellaGames::TracelyModule
