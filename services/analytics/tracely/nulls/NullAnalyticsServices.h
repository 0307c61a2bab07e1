// Back ends for analytics SDKs this build does not contain: the engine vendor's analytics,
// GameAnalytics, Skyvane and Facebook. Each registers with Tracely, reports at once (the
// vendor's one Initialized, the others FailedToInitialize), is never Ready and answers every
// send with one warning on the logger named after its class. Only SendCustom is offered: the
// SDKs' own operation sets have no caller in this game. Main thread; one instance each.
#pragma once

#include <string>

#include "framework/logging/LogManager.h"
#include "services/analytics/tracely/IAnalyticsService.h"

namespace CorvellaGames::TracelyModule {

class IServicesAnalyticsService : public IAnalyticsService {};
class IGameAnalyticsService : public IAnalyticsService {};
class ISkyvaneAnalyticsService : public IAnalyticsService {};
class IFacebookAnalyticsService : public IAnalyticsService {};

template <class TInterface>
class NullAnalyticsService : public TInterface {
 public:
  void Initialize() override {}
  void WhenReady(Kitsmith::Utilities::Callback<Kitsmith::InitializationResult> callback) override {
    if (callback) callback(result_);
  }
  bool Ready() const override { return false; }
  void SendCustom(const std::string&,
                  const std::optional<AnalyticsParameters>& = std::nullopt) override {
    Utilities::LogManager::GetLogger(className_).Warn(warning_);
  }

 protected:
  NullAnalyticsService(const char* className, Kitsmith::InitializationResult result,
                       const char* warning)
      : className_(className), result_(result), warning_(warning) {}

 private:
  const char* className_;
  Kitsmith::InitializationResult result_;
  const char* warning_;
};

class NullServicesAnalyticsService final : public NullAnalyticsService<IServicesAnalyticsService> {
 public:
  NullServicesAnalyticsService();
  static NullServicesAnalyticsService& Instance();
  static void Inject();  // creates the instance and registers it with Tracely
};

class NullGameAnalyticsService final : public NullAnalyticsService<IGameAnalyticsService> {
 public:
  NullGameAnalyticsService();
  static NullGameAnalyticsService& Instance();
  static void Inject();
};

class NullSkyvaneAnalyticsService final : public NullAnalyticsService<ISkyvaneAnalyticsService> {
 public:
  NullSkyvaneAnalyticsService();
  static NullSkyvaneAnalyticsService& Instance();
  static void Inject();
};

class NullFacebookAnalyticsService final : public NullAnalyticsService<IFacebookAnalyticsService> {
 public:
  NullFacebookAnalyticsService();
  static NullFacebookAnalyticsService& Instance();
  static void Inject();
};

}  // namespace CorvellaGames::TracelyModule
