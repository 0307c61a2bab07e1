#include "services/analytics/tracely/adjust/AdjustAnalyticsService.h"

#include "framework/logging/LogManager.h"

namespace CorvellaGames::TracelyModule {

Utilities::ILog& AdjustAnalyticsService::Logger() {
  return Utilities::LogManager::GetLogger("Tracely-Adjust");
}
void AdjustAnalyticsService::RegisterToModule() {
  Tracely::RegisterService(this);
}
void AdjustAnalyticsService::Inject() {
  Instance().RegisterToModule();
}
void AdjustAnalyticsService::SendCustom(const std::string&,
                                        const std::optional<AnalyticsParameters>&) {}
void AdjustAnalyticsService::SendECPMEvent(const std::string&, double, const std::string&) {}
void AdjustAnalyticsService::SendAdRevenue(double, const std::string&, const std::string&,
                                           const std::string&, const std::string&,
                                           const std::string&) {}
void AdjustAnalyticsService::UpdateConversion(const Models::ConversionValue&) {}
void AdjustAnalyticsService::GetAttribution(
    std::function<void(std::shared_ptr<const IAttributionInfo>)>) {}
void AdjustAnalyticsService::SetAttributionChangeCallback(AttributionChangedDelegate) {}
const AdjustAnalyticsServiceConfig& AdjustAnalyticsService::ServiceConfig() {
  static AdjustAnalyticsServiceConfig config;
  return config;
}
std::shared_ptr<const IAttributionInfo> AdjustAnalyticsService::CurrentAttribution() {
  return nullptr;
}
void AdjustAnalyticsService::ResetForTests() {}
void AdjustAnalyticsService::Initialize(SetResult setResult) {
  setResult(Kitsmith::InitializationResult::Initialized);
}

}  // namespace CorvellaGames::TracelyModule
