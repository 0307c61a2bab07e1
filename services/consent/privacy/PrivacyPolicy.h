// The privacy-policy module: holds the addresses of the game's privacy policy and terms and
// opens them in the system browser. It reports Initialized the moment it is started; the
// consent module starts after it. Main thread; one instance, never destroyed.
#pragma once

#include <string>

#include "framework/core/Module.h"
#include "framework/logging/LogManager.h"
#include "services/consent/privacy/PrivacyPolicyConfig.h"

namespace CorvellaGames::PrivacyPolicyPopup {

class PrivacyPolicyDebugger;

class PrivacyPolicy
    : public Kitsmith::Module<PrivacyPolicy, PrivacyPolicyConfig, PrivacyPolicyDebugger> {
 public:
  using Module::Initialize;
  Utilities::ILog& Logger() override { return Utilities::LogManager::GetLogger("PrivacyPolicy"); }

  // Start-up hook before the first scene: the debug page, and the start when AutoInitialize.
  static void Inject();

  static std::string PrivacyPolicyURL();
  static std::string TermsAndConditionsURL();
  // Open the address in the browser whatever the module's state, the network or the check.
  static void DisplayPrivacyPolicy();
  static void DisplayTermsAndConditions();

 protected:
  void Initialize(SetResult setResult) override {
    setResult(Kitsmith::InitializationResult::Initialized);
  }

 private:
  friend class Kitsmith::Module<PrivacyPolicy, PrivacyPolicyConfig, PrivacyPolicyDebugger>;
  PrivacyPolicy() = default;
};

}  // namespace CorvellaGames::PrivacyPolicyPopup
