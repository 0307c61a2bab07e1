// The analytics back end over the Admost SDK. It starts with the Admost bridge (bounded by the
// start-up window) and offers the AdMob mediation revenue report; custom events are not
// available through it (a send only warns, once the back end is initialized). Main thread.
#pragma once

#include <string>

#include "framework/bridges/ResettableInstance.h"
#include "framework/core/Service.h"
#include "services/analytics/tracely/IAnalyticsService.h"
#include "services/analytics/tracely/Tracely.h"
#include "services/analytics/tracely/TracelyDebugger.h"

namespace CorvellaGames::TracelyModule {

class IAdmostAnalyticsService : public IAnalyticsService {
 public:
  // adFormat: "BANNER", "INTER", "REWARDED", "MREC" (reported as BANNER), "APPOPEN", "LEADER".
  virtual void TrackAdmobRevenue(const std::string& adFormat, double revenue,
                                 const std::string& placementId, const std::string& adUnitId) = 0;
};

class AdmostAnalyticsService final
    : public Kitsmith::Service<AdmostAnalyticsService, Tracely, TracelyConfig, TracelyDebugger>,
      public IAdmostAnalyticsService {
 public:
  static AdmostAnalyticsService& Instance();
  static void ResetForTests();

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
  void TrackAdmobRevenue(const std::string& adFormat, double revenue,
                         const std::string& placementId, const std::string& adUnitId) override;

 protected:
  void Initialize(SetResult setResult) override;

 private:
  friend class Kitsmith::ResettableInstance<AdmostAnalyticsService>;
  AdmostAnalyticsService() = default;
  void OnTimeoutExpired();

  SetResult _resultCallback;
  std::string timeoutContext_;
  bool waiting_ = false;
};

}  // namespace CorvellaGames::TracelyModule
