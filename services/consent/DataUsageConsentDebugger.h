// The consent module's page in the debug console: the service's readiness, the area and the
// location flags, buttons to set the stored answer and to open the consent layers, and, once
// the module has reported, the stored consents and the parsed TCF and ATP sets of that moment.
// Main thread; built once, 5 s after set-up.
#pragma once

#include "framework/core/ModuleDebugger.h"
#include "services/consent/DataUsageConsentManager.h"

namespace CorvellaGames::DataUsageConsent {

class DataUsageConsentDebugger
    : public Kitsmith::ModuleDebugger<DataUsageConsentDebugger, DataUsageConsentManager,
                                      DataUsageConsentConfig> {
 protected:
  void InitializeRequiredParameters() override;
  void InitializeOptionalParameters() override;

 private:
  friend class Kitsmith::ModuleDebugger<DataUsageConsentDebugger, DataUsageConsentManager,
                                        DataUsageConsentConfig>;
  DataUsageConsentDebugger() = default;
  void AddReadyRows();
};

}  // namespace CorvellaGames::DataUsageConsent
