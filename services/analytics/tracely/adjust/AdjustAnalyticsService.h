// The analytics back end over the Adjust attribution SDK. It starts the SDK after consent,
// passes the player's consent on (measurement consent, Google's "google_dma" signals and a
// sharing switch per advertising partner, again on every consent change), follows pause and
// network state, and keeps the attribution (preferences "__trackerName__"/"__trackerToken__",
// mirrored into Firebase user properties). Every send is held until the back end has started
// and dropped for good when it failed. Main thread; SDK callbacks are posted to it.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/bridges/ResettableInstance.h"
#include "framework/core/Service.h"
#include "framework/utilities/CallbackList.h"
#include "services/analytics/tracely/Tracely.h"
#include "services/analytics/tracely/TracelyDebugger.h"
#include "services/analytics/tracely/adjust/AdjustAnalyticsServiceConfig.h"
#include "services/analytics/tracely/adjust/IAdjustAnalyticsService.h"

namespace CorvellaGames::TracelyModule {

class AdjustAnalyticsService final
    : public Kitsmith::Service<AdjustAnalyticsService, Tracely, TracelyConfig, TracelyDebugger>,
      public IAdjustAnalyticsService {
 public:
  static constexpr const char* ADJUST_TEMPLATE_ID = "Qn0FfuD2";
  static constexpr int GOOGLE_ADVERSTING_PLATFORM_VENDOR_ID = 755;
  static inline const std::vector<int> GOOGLE_AD_STORAGE_PURPOSE_IDS{1};
  static inline const std::vector<int> GOOGLE_AD_USER_DATA_PURPOSE_IDS{1, 7};
  static inline const std::vector<int> GOOGLE_AD_PERSONALIZATION_PURPOSE_IDS{3, 4};
  static inline const std::vector<int> GOOGLE_ANALYTICS_STORAGE_PURPOSE_IDS{9, 10};
  static constexpr const char* kTrackerNameKey = "__trackerName__";
  static constexpr const char* kTrackerTokenKey = "__trackerToken__";

  // The back end (shadows the base's so that tests can replay a launch).
  static AdjustAnalyticsService& Instance();

  Utilities::ILog& Logger() override;
  void RegisterToModule() override;
  // Start-up hook (before the first scene): registers with Tracely.
  static void Inject();

  // IAnalyticsService, over the framework's lifecycle.
  void Initialize() override { Service::Initialize(); }
  bool Ready() const override { return Service::Ready(); }
  void WhenReady(Kitsmith::Utilities::Callback<Kitsmith::InitializationResult> callback) override {
    Service::WhenReady(std::move(callback));
  }

  void SendCustom(const std::string& eventName,
                  const std::optional<AnalyticsParameters>& parameters = std::nullopt) override;
  void SendECPMEvent(const std::string& eventName, double ecpm,
                     const std::string& currency) override;
  void SendAdRevenue(double revenue, const std::string& networkName, const std::string& adUnitId,
                     const std::string& placement, const std::string& sdkSource,
                     const std::string& currency) override;
  void UpdateConversion(const Models::ConversionValue& conversionValue) override;
  void GetAttribution(std::function<void(std::shared_ptr<const IAttributionInfo>)> done) override;
  void SetAttributionChangeCallback(AttributionChangedDelegate callback) override;

  // The settings asset, loaded on first use and kept; null when it is missing.
  static const AdjustAnalyticsServiceConfig* ServiceConfig();
  // The last attribution of this run (NullAttribution before the first). Any thread.
  std::shared_ptr<const IAttributionInfo> CurrentAttribution();

  // Tests: a fresh back end as at a new launch.
  static void ResetForTests();

 protected:
  void Initialize(SetResult setResult) override;

 private:
  friend class Kitsmith::ResettableInstance<AdjustAnalyticsService>;
  AdjustAnalyticsService() = default;
  static std::unique_ptr<AdjustAnalyticsServiceConfig>& ConfigSlot();

  void ApplyConsentSettings();
  void MirrorStoredAttributionToFirebase();
  void OnAttributionChanged(std::shared_ptr<const IAttributionInfo> attribution);
  void OnDeferredDeeplink(const std::string& url);
  void PollAttribution(std::function<void(std::shared_ptr<const IAttributionInfo>)> done);

  std::mutex attributionMutex_;  // the SDK's thread writes the attribution
  std::shared_ptr<const IAttributionInfo> _attributionInfo;
  AttributionChangedDelegate _attributionChangedDelegate;
  std::vector<Kitsmith::Utilities::Connection> connections_;
};

}  // namespace CorvellaGames::TracelyModule
