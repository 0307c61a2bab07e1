/*
 * Answers the analytics back ends' consent questions by forwarding each one to
 * DataUsageConsentManager. Callers reach it through AnalyticsConsent::Get, which prefers a test's
 * replacement while one is set. The forwarder keeps no state, so one shared instance serves all
 * callers.
 */
#include "services/analytics/tracely/AnalyticsConsent.h"

#include "services/consent/DataUsageConsentManager.h"

namespace CorvellaGames::TracelyModule {
namespace {

using DataUsageConsent::DataUsageConsentManager;

class ModuleConsent final : public IAnalyticsConsent {
 public:
  bool Ready() override { return DataUsageConsentManager::Instance().Ready(); }
  void WhenReady(Kitsmith::Utilities::Callback<Kitsmith::InitializationResult> cb) override {
    DataUsageConsentManager::Instance().WhenReady(std::move(cb));
  }
  DataUsageConsent::UserResponse GetConsent(std::string_view templateId) override {
    return DataUsageConsentManager::GetConsent(templateId);
  }
  DataUsageConsent::UserResponse GetConsent(int vendorId,
                                            const std::vector<int>& purposeIds) override {
    return DataUsageConsentManager::GetConsent(vendorId, purposeIds);
  }
  DataUsageConsent::Area CurrentArea() override { return DataUsageConsentManager::CurrentArea(); }
  Kitsmith::Utilities::Connection SubscribeConsentUpdated(
      Kitsmith::Utilities::Callback<> handler) override {
    return DataUsageConsentManager::ConsentUpdated().Add(std::move(handler));
  }
};

// Not owned: a test must keep its object alive while it is set and pass null before destroying it.
IAnalyticsConsent* override_ = nullptr;

}  // namespace

// The choice is made on each call, so a reference kept from before SetForTests still leads to the
// earlier answers.
IAnalyticsConsent& AnalyticsConsent::Get() {
  static ModuleConsent module;
  return override_ ? *override_ : module;
}

void AnalyticsConsent::SetForTests(IAnalyticsConsent* consent) {
  override_ = consent;
}

}  // namespace CorvellaGames::TracelyModule
