// Settings asset of the consent module ("Config/DataUsageConsentConfig"): the regulation
// lookup to use (and its host), whether a safe area keeps the consent service until a
// location was stored, the default pop-up's template and the texts' age and wording switches.
// Loaded once and kept; works offline (InternetRequired false).
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "framework/core/ModuleConfig.h"
#include "services/consent/lookup/IGetAreaResultAsyncHandler.h"

namespace CorvellaGames::DataUsageConsent {

class DataUsageConsentConfig : public Kitsmith::SimpleModuleConfig<false> {
 public:
  DataUsageConsentConfig();

  // {"type": "UserLookupRegulationLookupService" | "GoogleRegulationLookupService", "host": ...};
  // null in the asset leaves none (the module then logs an error and uses Safe).
  std::shared_ptr<IGetAreaResultAsyncHandler> DataRegulationLookupService;
  bool ForceCacheLocation = false;
  std::string DefaultPopupPrefab = "DefaultConsentPopup";  // a registered prompt template
  int AgeRestriction = 16;
  bool UseNativeTexts = true;

  void Deserialize(const nlohmann::json& json) override;
};

}  // namespace CorvellaGames::DataUsageConsent
