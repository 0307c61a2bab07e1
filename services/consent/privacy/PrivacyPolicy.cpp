/*
 * Reads the addresses of the two legal pages from the module's JSON settings and hands them to the
 * platform to open. They are looked up in the config on each call, and without a config the
 * getters return an empty string.
 */
#include "services/consent/privacy/PrivacyPolicy.h"

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "services/consent/privacy/PrivacyPolicyDebugger.h"

namespace CorvellaGames::PrivacyPolicyPopup {
namespace {

void ReadUrl(const nlohmann::json& json, const char* name, HtmlUrl& out) {
  auto it = json.find(name);
  if (it == json.end() || it->is_null()) return;
  // A plain string sets only the address; the stored check result keeps its values.
  if (it->is_string()) {
    out.url = it->get<std::string>();
    return;
  }
  // Each default is the field's current value, so a missing member changes nothing, while one of
  // the wrong kind throws.
  out.valid = it->value("valid", out.valid);
  out.message = it->value("message", out.message);
  out.type = it->value("type", out.type);
  out.url = it->value("url", out.url);
}

}  // namespace

void PrivacyPolicyConfig::Deserialize(const nlohmann::json& json) {
  SimpleModuleConfig::Deserialize(json);
  ReadUrl(json, "privacyPolicyURL", privacyPolicyURL);
  ReadUrl(json, "termsAndConditionsURL", termsAndConditionsURL);
}

void PrivacyPolicy::Inject() {
  // Runs before the config test, so the debugger is set up even when auto-initialising is off.
  Instance().InitializeDebugger();
  PrivacyPolicyConfig* config = Config();
  if (config && config->AutoInitialize) {
    Instance().Logger().Info("Auto Initializing");
    Instance().Initialize();
  }
}

std::string PrivacyPolicy::PrivacyPolicyURL() {
  PrivacyPolicyConfig* config = Config();
  return config ? config->privacyPolicyURL.url : std::string();
}

std::string PrivacyPolicy::TermsAndConditionsURL() {
  PrivacyPolicyConfig* config = Config();
  return config ? config->termsAndConditionsURL.url : std::string();
}

void PrivacyPolicy::DisplayPrivacyPolicy() {
  engine::Application::OpenURL(PrivacyPolicyURL());
}

void PrivacyPolicy::DisplayTermsAndConditions() {
  engine::Application::OpenURL(TermsAndConditionsURL());
}

}  // namespace CorvellaGames::PrivacyPolicyPopup
