#include "services/analytics/tracely/firebase/FirebaseAnalyticsService.h"

#include "framework/logging/LogManager.h"

namespace CorvellaGames::TracelyModule {

Utilities::ILog& FirebaseAnalyticsService::Logger() {
  return Utilities::LogManager::GetLogger("Tracely-Firebase");
}
void FirebaseAnalyticsService::RegisterToModule() {
  Tracely::RegisterService(this);
}
void FirebaseAnalyticsService::Inject() {
  Instance().RegisterToModule();
}
void FirebaseAnalyticsService::SendCustom(const std::string&,
                                          const std::optional<AnalyticsParameters>&) {}
void FirebaseAnalyticsService::SetUserId(const std::string&) {}
void FirebaseAnalyticsService::SetUserProperty(const std::string&, const std::string&) {}
void FirebaseAnalyticsService::SendAppOpen(const Extra&) {}
void FirebaseAnalyticsService::SendAdImpression(double, const std::string&, const std::string&,
                                                const std::string&, const std::string&,
                                                const std::string&, const Extra&) {}
void FirebaseAnalyticsService::SendEarnVirtualCurrency(const std::string&, int64_t, const Extra&) {}
void FirebaseAnalyticsService::SendEarnVirtualCurrency(const std::string&, double, const Extra&) {}
void FirebaseAnalyticsService::SendLevelStart(const std::string&, const Extra&) {}
void FirebaseAnalyticsService::SendLevelEnd(const std::string&, bool, const Extra&) {}
void FirebaseAnalyticsService::SendLevelUp(int64_t, const Extra&) {}
void FirebaseAnalyticsService::SendLevelUp(int64_t, const std::string&, const Extra&) {}
void FirebaseAnalyticsService::SendScreenView(const std::string&, const std::string&,
                                              const Extra&) {}
void FirebaseAnalyticsService::SendSpendVirtualCurrency(const std::string&, const std::string&,
                                                        int64_t, const Extra&) {}
void FirebaseAnalyticsService::SendSpendVirtualCurrency(const std::string&, const std::string&,
                                                        double, const Extra&) {}
void FirebaseAnalyticsService::SendTutorialBegin(const Extra&) {}
void FirebaseAnalyticsService::SendTutorialEnd(const Extra&) {}
void FirebaseAnalyticsService::ResetForTests() {}
void FirebaseAnalyticsService::Initialize(SetResult setResult) {
  setResult(Kitsmith::InitializationResult::Initialized);
}

}  // namespace CorvellaGames::TracelyModule
