// What the framework's SDK bridges ask of the consent module (which lives above the framework,
// in services/consent, and provides itself here when it is linked): its readiness, the answer
// for a consent-management template id, the player's regulation area and the consent-change
// event. Main thread. ConsentModule::Get() is null when no consent module was provided.
#pragma once

#include <string_view>

#include "framework/consent/ConsentTypes.h"
#include "framework/core/InitializationResult.h"
#include "framework/utilities/Callback.h"
#include "framework/utilities/CallbackList.h"

namespace CorvellaGames::Kitsmith {

class IConsentModule {
 public:
  virtual ~IConsentModule() = default;
  virtual bool Ready() const = 0;
  virtual void WhenReady(Utilities::Callback<InitializationResult> callback) = 0;
  virtual DataUsageConsent::UserResponse GetConsent(std::string_view templateId) = 0;
  virtual DataUsageConsent::Area CurrentArea() = 0;
  // Raised after every consent change the consent service reported.
  virtual Utilities::Connection SubscribeConsentUpdated(Utilities::Callback<> handler) = 0;
};

class ConsentModule {
 public:
  static IConsentModule* Get();
  // The consent module calls this once, before any bridge starts (a static initializer).
  static void Provide(IConsentModule* module);
};

}  // namespace CorvellaGames::Kitsmith
