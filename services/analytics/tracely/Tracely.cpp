/*
 * Keeps the list of analytics back ends and starts them once the consent module has reported. Back
 * ends enter the list through RegisterService; Initialize stores the caller's callback and waits
 * for consent, ContinueAfterConsent starts each back end, and OnServiceReady counts their reports
 * until the callback can be made. The list is static and separate from the instance, so
 * registration and lookup work without the module being initialized.
 */
#include "services/analytics/tracely/Tracely.h"

#include "engine/MainThread.h"
#include "framework/logging/LogManager.h"
#include "framework/utilities/TypeName.h"
#include "services/analytics/tracely/AnalyticsConsent.h"
#include "services/analytics/tracely/TracelyDebugger.h"
#include "services/analytics/tracely/TracelyNotificationAnalytics.h"

namespace CorvellaGames::TracelyModule {

using Kitsmith::InitializationResult;

namespace {
// Dereferencing inside typeid yields the concrete class, not the interface. The pointer must not
// be null, or typeid throws.
std::string ClassName(IAnalyticsService* service) {
  return Kitsmith::Utilities::SimpleTypeName(typeid(*service));
}
}  // namespace

Utilities::ILog& Tracely::Logger() {
  return Utilities::LogManager::GetLogger("Tracely");
}

// Allocated once and never freed, so the list stays usable even while other statics are being
// destroyed at exit.
std::vector<IAnalyticsService*>& Tracely::MutableServices() {
  static auto* services = new std::vector<IAnalyticsService*>();
  return *services;
}

const std::vector<IAnalyticsService*>& Tracely::Services() {
  return MutableServices();
}

Tracely& Tracely::Instance() {
  return Kitsmith::ResettableInstance<Tracely>::Get();
}

// Both parts have to go: the list lives outside the instance, so resetting the instance alone
// would keep the old back ends.
void Tracely::ResetForTests() {
  MutableServices().clear();
  Kitsmith::ResettableInstance<Tracely>::Reset();
}

void Tracely::Inject() {
  ProvideNotificationAnalytics();
  Tracely& tracely = Instance();
  tracely.InitializeDebugger();
  if (TracelyConfig* config = Config(); config && config->AutoInitialize) {
    tracely.Logger().Info("Auto Initializing");
    tracely.Initialize();
  }
}

void Tracely::RegisterService(IAnalyticsService* service) {
  SJ_MAIN_THREAD_ONLY("Tracely::RegisterService");
  if (!service) return;
  auto& services = MutableServices();
  // Compares addresses, not types: two different objects of one class are both accepted, and
  // Service<T>() then finds the earlier one.
  for (IAnalyticsService* known : services) {
    if (known == service) {
      Instance().Logger().Warn(ClassName(service) + " is already added to Tracely");
      return;
    }
  }
  services.push_back(service);
  Instance().Logger().Debug(ClassName(service) + " is registered to Tracely");
}

void Tracely::Initialize(SetResult setResult) {
  SJ_MAIN_THREAD_ONLY("Tracely::Initialize");
  // Stored before the wait begins, so it is in place even if consent is already there and the
  // continuation runs at once.
  _setResultCallback = std::move(setResult);
  IAnalyticsConsent& consent = AnalyticsConsent::Get();
  if (!consent.Ready())
    Logger().Warn(
        "DataUsageConsentManager is required for Tracely. Will continue after "
        "DataUsageConsentManager initialization");
  // The consent result is ignored: the back ends start whether the consent module succeeded or
  // failed.
  consent.WhenReady(Kitsmith::Utilities::Callback<InitializationResult>(
      [this](InitializationResult) { ContinueAfterConsent(); }));
}

void Tracely::ContinueAfterConsent() {
  // Copied: a back end that registers while the others start is not started by this run.
  const std::vector<IAnalyticsService*> services = Services();
  if (services.empty()) {
    Logger().Error("There is no service registered!");
    // Set before the callback so that the callback can already read the reason.
    SetFailureReason(Kitsmith::FailureReason::NoService);
    if (_setResultCallback) _setResultCallback(InitializationResult::FailedToInitialize);
    return;
  }
  for (IAnalyticsService* service : services) {
    Logger().Info("Initializing " + ClassName(service));
    service->Initialize();
    service->WhenReady(Kitsmith::Utilities::Callback<InitializationResult>(
        [this, service](InitializationResult result) { OnServiceReady(service, result); }));
  }
}

// Failures count like successes. With three back ends of which one fails, the third report brings
// the count to 3 of 3 and the callback gets Initialized; the single results appear only in the
// log.
void Tracely::OnServiceReady(IAnalyticsService* service, InitializationResult result) {
  ++_initializedServiceCount;
  const size_t total = Services().size();
  Logger().Info("Service " + std::to_string(_initializedServiceCount) + " / " +
                std::to_string(total) + ": \"" + ClassName(service) +
                "\" initialization result: " + Kitsmith::ToString(result));
  if (static_cast<size_t>(_initializedServiceCount) >= total && _setResultCallback)
    _setResultCallback(InitializationResult::Initialized);
}

}  // namespace CorvellaGames::TracelyModule
