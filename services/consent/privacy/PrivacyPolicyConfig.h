// Settings asset of the privacy-policy module ("Config/PrivacyPolicyConfig"): the addresses of
// the privacy policy and of the terms and conditions. Works offline (InternetRequired false).
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "framework/core/ModuleConfig.h"
#include "services/consent/privacy/HtmlUrl.h"

namespace CorvellaGames::PrivacyPolicyPopup {

class PrivacyPolicyConfig : public Kitsmith::SimpleModuleConfig<false> {
 public:
  HtmlUrl privacyPolicyURL;
  HtmlUrl termsAndConditionsURL;

  // Each address is an object {valid, message, type, url} or just its text.
  void Deserialize(const nlohmann::json& json) override;
};

}  // namespace CorvellaGames::PrivacyPolicyPopup
