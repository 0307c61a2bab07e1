// The consent questions the analytics back ends ask, answered by the consent module
// (DataUsageConsentManager) unless tests put answers of their own in front. Main thread.
#pragma once

#include <string_view>
#include <vector>

#include "framework/consent/ConsentTypes.h"
#include "framework/core/InitializationResult.h"
#include "framework/utilities/Callback.h"
#include "framework/utilities/CallbackList.h"

namespace CorvellaGames::TracelyModule {

class IAnalyticsConsent {
 public:
  virtual ~IAnalyticsConsent() = default;
  virtual bool Ready() = 0;
  virtual void WhenReady(Kitsmith::Utilities::Callback<Kitsmith::InitializationResult> cb) = 0;
  virtual DataUsageConsent::UserResponse GetConsent(std::string_view templateId) = 0;
  virtual DataUsageConsent::UserResponse GetConsent(int vendorId,
                                                    const std::vector<int>& purposeIds) = 0;
  virtual DataUsageConsent::Area CurrentArea() = 0;
  // Raised after every consent change.
  virtual Kitsmith::Utilities::Connection SubscribeConsentUpdated(
      Kitsmith::Utilities::Callback<> handler) = 0;
};

class AnalyticsConsent {
 public:
  // The consent module, or the tests' answers.
  static IAnalyticsConsent& Get();
  // Tests: answers of their own (null restores the consent module).
  static void SetForTests(IAnalyticsConsent* consent);
};

}  // namespace CorvellaGames::TracelyModule
