/*
 * Builds the regulation lookup named in the asset and reads the plain switches over their present
 * values. The constructor installs a default lookup first, so an asset that does not mention one
 * still has it.
 */
#include "services/consent/DataUsageConsentConfig.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "services/consent/lookup/GoogleRegulationLookupService.h"
#include "services/consent/lookup/UserLookupRegulationLookupService.h"

namespace CorvellaGames::DataUsageConsent {
namespace {

constexpr const char* kDefaultLookupHost = "https://privacy.velmora.example";

// The host is set on the concrete type before the pointer is returned as the interface. An unknown
// type throws, which also ends Deserialize before the switches below it are read.
std::shared_ptr<IGetAreaResultAsyncHandler> MakeLookup(const std::string& type,
                                                       const std::string& host) {
  if (type == "GoogleRegulationLookupService") {
    auto lookup = std::make_shared<GoogleRegulationLookupService>();
    lookup->host = host;
    return lookup;
  }
  if (type == "UserLookupRegulationLookupService") {
    auto lookup = std::make_shared<UserLookupRegulationLookupService>();
    lookup->host = host;
    return lookup;
  }
  throw std::invalid_argument("unknown DataRegulationLookupService type \"" + type + "\"");
}

}  // namespace

DataUsageConsentConfig::DataUsageConsentConfig()
    : DataRegulationLookupService(
          MakeLookup("UserLookupRegulationLookupService", kDefaultLookupHost)) {}

void DataUsageConsentConfig::Deserialize(const nlohmann::json& json) {
  SimpleModuleConfig::Deserialize(json);
  if (auto it = json.find("DataRegulationLookupService"); it != json.end()) {
    // An explicit null removes the lookup, whereas an absent key keeps the current one.
    if (it->is_null()) {
      DataRegulationLookupService.reset();
    } else {
      // A new object replaces the old one, and omitted parts take the defaults, not the previous
      // lookup's settings: an entry with only a type gets the default host.
      DataRegulationLookupService =
          MakeLookup(it->value("type", std::string("UserLookupRegulationLookupService")),
                     it->value("host", std::string(kDefaultLookupHost)));
    }
  }
  ForceCacheLocation = json.value("ForceCacheLocation", ForceCacheLocation);
  DefaultPopupPrefab = json.value("DefaultPopupPrefab", DefaultPopupPrefab);
  AgeRestriction = json.value("AgeRestriction", AgeRestriction);
  UseNativeTexts = json.value("UseNativeTexts", UseNativeTexts);
}

}  // namespace CorvellaGames::DataUsageConsent
