// The contract of the consent-management service that the consent module drives (one is
// registered before the first scene): its start, what it decided for the player's location,
// the consent strings and per-template consents, its consent layers and their events.
// Main thread. The service is never destroyed, so the module keeps a plain pointer.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "framework/consent/ConsentTypes.h"
#include "framework/core/InitializationResult.h"
#include "framework/utilities/Callback.h"
#include "framework/utilities/CallbackList.h"

namespace CorvellaGames::DataUsageConsent {

// Marker of consent-service settings.
class IDataUsageConsentServiceConfig {
 public:
  virtual ~IDataUsageConsentServiceConfig() = default;
};

class IDataUsageConsentService {
 public:
  using Event = Kitsmith::Utilities::CallbackList<>;

  virtual ~IDataUsageConsentService() = default;
  virtual void WhenReady(
      Kitsmith::Utilities::Callback<Kitsmith::InitializationResult> callback) = 0;
  virtual bool Ready() const = 0;
  virtual const IDataUsageConsentServiceConfig* ServiceConfig() const = 0;
  virtual bool IsConsentRequiredInThisLocation() const = 0;
  virtual bool ShouldCollectConsent() const = 0;
  // Raised on the main thread after the first or second layer closed.
  virtual Event& BasicConsentFormClosed() = 0;
  virtual Event& AdvancedConsentFormClosed() = 0;
  // Raised on the main thread after the service took over new consents and strings.
  virtual Event& ConsentUpdated() = 0;
  virtual std::optional<Area> CurrentArea() const = 0;
  // Template id to consent; none before the service has a map.
  virtual std::optional<std::map<std::string, bool>> ConsentMap() const = 0;
  virtual std::string TCString() const = 0;
  virtual std::string ACString() const = 0;
  virtual std::string CountryCode() const = 0;
  virtual std::string RegionCode() const = 0;
  virtual void Initialize() = 0;
  virtual void ShowBasicConsentForm() = 0;
  virtual void ShowAdvancedConsentForm() = 0;
  virtual void LogTCFData() = 0;
  virtual void LogACData() = 0;
  virtual std::string TypeName() const = 0;
};

}  // namespace CorvellaGames::DataUsageConsent
