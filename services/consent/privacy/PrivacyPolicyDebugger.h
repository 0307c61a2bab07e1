// The privacy-policy module's debug page: the standard rows and buttons that open the two
// documents. Main thread; built once, 5 s after set-up.
#pragma once

#include "framework/core/ModuleDebugger.h"
#include "services/consent/privacy/PrivacyPolicy.h"

namespace CorvellaGames::PrivacyPolicyPopup {

class PrivacyPolicyDebugger
    : public Kitsmith::ModuleDebugger<PrivacyPolicyDebugger, PrivacyPolicy, PrivacyPolicyConfig> {
 protected:
  void InitializeOptionalParameters() override {
    AddOptionalButton(
        "DisplayPrivacyPolicy", [] { PrivacyPolicy::DisplayPrivacyPolicy(); }, 0);
    AddOptionalButton(
        "DisplayTermsAndConditions", [] { PrivacyPolicy::DisplayTermsAndConditions(); }, 0);
  }

 private:
  friend class Kitsmith::ModuleDebugger<PrivacyPolicyDebugger, PrivacyPolicy, PrivacyPolicyConfig>;
  PrivacyPolicyDebugger() = default;
};

}  // namespace CorvellaGames::PrivacyPolicyPopup
