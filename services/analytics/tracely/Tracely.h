// Tracely, the SDK's analytics module: a facade over the registered analytics back ends
// (Adjust, Firebase, Admost and the null ones). It sends nothing itself: callers find a back
// end by type with Service<T>() and call it directly. Initialize waits for the consent
// module, starts every registered back end and reports Initialized once each has reported
// once, whatever its result (FailedToInitialize with NoService when none is registered).
// Main thread. One instance, never destroyed; back ends are registered by pointer and must
// live for the whole run (they are singletons).
#pragma once

#include <string>
#include <vector>

#include "framework/bridges/ResettableInstance.h"
#include "framework/core/Module.h"
#include "framework/logging/ILog.h"
#include "services/analytics/tracely/IAnalyticsService.h"
#include "services/analytics/tracely/TracelyConfig.h"

namespace CorvellaGames::TracelyModule {

class TracelyDebugger;

class Tracely : public Kitsmith::Module<Tracely, TracelyConfig, TracelyDebugger> {
 public:
  using Module::Initialize;
  // The module (shadows the base's so that tests can replay a launch with ResetForTests).
  static Tracely& Instance();
  // Tests: a fresh module with no back ends, as at a new launch.
  static void ResetForTests();
  Utilities::ILog& Logger() override;

  // Start-up hook (before the first scene): the debug page, auto-initialization when the
  // settings asset asks for it, and the hand-over to the notification module.
  static void Inject();

  // Adds the back end once (a second registration only warns).
  static void RegisterService(IAnalyticsService* service);
  // The first registered back end that is a T, or null; does not look at Ready.
  template <class T>
  static T* Service() {
    for (IAnalyticsService* service : Services())
      if (auto* typed = dynamic_cast<T*>(service)) return typed;
    return nullptr;
  }
  template <class T>
  T* GetService() {
    return Service<T>();
  }
  // In registration order.
  static const std::vector<IAnalyticsService*>& Services();

 protected:
  void Initialize(SetResult setResult) override;

 private:
  friend class Kitsmith::ResettableInstance<Tracely>;
  Tracely() = default;
  void ContinueAfterConsent();
  void OnServiceReady(IAnalyticsService* service, Kitsmith::InitializationResult result);

  static std::vector<IAnalyticsService*>& MutableServices();
  int _initializedServiceCount = 0;
  SetResult _setResultCallback;
};

}  // namespace CorvellaGames::TracelyModule
