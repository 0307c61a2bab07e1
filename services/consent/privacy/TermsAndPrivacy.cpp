/*
 * Turns a request for a legal text into a call of the caller's action. The address is the
 * configured host plus a fixed path; GetTextFromURL answers from a process-wide map when that
 * address was downloaded before, and otherwise starts an HTTP request whose handler delivers the
 * body or the built-in text. Successful bodies alone enter the map, so a failure is not
 * remembered.
 */
#include "services/consent/privacy/TermsAndPrivacy.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/core/Handle.h"
#include "engine/net/HttpClient.h"
#include "framework/utilities/SettingsAssets.h"
#include "services/consent/privacy/LegalDocuments.h"

namespace CustomUtility {
namespace {

// Null until the first request needs it and null again after ClearBuffer, so GetTextFromURL and
// its handler both test the pointer before use.
std::unique_ptr<std::map<std::string, std::string>>& Buffer() {
  static std::unique_ptr<std::map<std::string, std::string>> buffer;
  return buffer;
}

}  // namespace

TermsAndPrivacyConfig TermsAndPrivacyConfig::Load() {
  TermsAndPrivacyConfig config;
  auto text =
      CorvellaGames::Kitsmith::Utilities::SettingsAssets::ReadText("Config/TermsAndPrivacyConfig");
  if (!text) return config;
  try {
    auto json = nlohmann::json::parse(*text);
    config.documentHost = json.value("documentHost", config.documentHost);
    config.contactEmail = json.value("contactEmail", config.contactEmail);
  } catch (const std::exception& e) {
    // The host may already have been read when the contact address throws, so the whole object is
    // reset rather than left half from the asset.
    config = TermsAndPrivacyConfig();
    CorvellaGames::Kitsmith::Utilities::SettingsAssets::ReportInvalid(
        "Config/TermsAndPrivacyConfig", e.what(), "the defaults are used");
  }
  return config;
}

void TermsAndPrivacy::GetPrivacy(engine::Component* host, Action action) {
  GetTextFromURL(host, TermsAndPrivacyConfig::Load().documentHost + kPrivacyPath, BuiltInPrivacy(),
                 std::move(action));
}

void TermsAndPrivacy::GetTerms(engine::Component* host, Action action) {
  GetTextFromURL(host, TermsAndPrivacyConfig::Load().documentHost + kTermsPath, BuiltInTerms(),
                 std::move(action));
}

void TermsAndPrivacy::GetTextFromURL(engine::Component* host, const std::string& address,
                                     const std::string& fallback, Action action) {
  auto& buffer = Buffer();
  if (!buffer) buffer = std::make_unique<std::map<std::string, std::string>>();
  auto kept = buffer->find(address);
  if (kept != buffer->end()) {
    if (action) action(kept->second);
    return;
  }
  // A handle made from null looks the same as one whose component was destroyed. This flag tells
  // the two apart; without it a call with no host would never be answered.
  const bool hosted = host != nullptr;
  engine::Handle<engine::Component> hostHandle(host);
  engine::net::HttpClient::Get(
      address, kTimeoutMs,
      [address, fallback, action, hosted, hostHandle](engine::net::HttpResponse response) {
        if (hosted && !hostHandle) return;  // the host is gone, and with it the waiting routine
        if (!response.ok) {
          engine::Log::Plain(response.error);
          if (action) action(fallback);
          return;  // nothing kept: a later call tries again
        }
        if (action) action(response.body);
        auto& buffer = Buffer();
        // Tested again because ClearBuffer may have run while the request was under way.
        if (!buffer) buffer = std::make_unique<std::map<std::string, std::string>>();
        buffer->emplace(address, response.body);  // an address already kept keeps its first text
      });
}

std::string TermsAndPrivacy::BuiltInPrivacy() {
  return LegalDocuments::PrivacyPolicy(TermsAndPrivacyConfig::Load().contactEmail);
}

std::string TermsAndPrivacy::BuiltInTerms() {
  return LegalDocuments::TermsAndConditions(TermsAndPrivacyConfig::Load().contactEmail);
}

void TermsAndPrivacy::ClearBuffer() {
  Buffer().reset();
}

}  // namespace CustomUtility
