/*
 * Asks the store's review service to rate the app, and builds and opens the address of the app's
 * product page. That address is put together anew on each call from the configured host and the
 * running app's identifier, so no host is cached here. Rating is a chain of two asynchronous
 * steps, request then launch, that ends in the caller's callback.
 */
#include "services/presentation/social/SocialManager.h"

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "framework/utilities/SettingsAssets.h"
#include "platform/review/ReviewService.h"

namespace QW::Social {
namespace {

constexpr const char* kDefaultStoreHost = "https://play.google.com";

std::string StoreHost() {
  using CorvellaGames::Kitsmith::Utilities::SettingsAssets;
  constexpr const char* kPath = "Config/SocialConfig";
  // A missing asset, like a missing "StoreHost" key further down, gives the default host without a
  // report; broken JSON, a non-object and a non-text host are reported as well.
  auto text = SettingsAssets::ReadText(kPath);
  if (!text) return kDefaultStoreHost;
  // With exceptions off, bad JSON comes back as a discarded value, so that is tested before the
  // value is looked into.
  auto asset = nlohmann::json::parse(*text, nullptr, false);
  const char* problem = asset.is_discarded()              ? "not valid JSON"
                        : !asset.is_object()              ? "not a JSON object"
                        : !asset.contains("StoreHost")    ? nullptr
                        : !asset["StoreHost"].is_string() ? "StoreHost is not a text"
                                                          : nullptr;
  if (problem)
    SettingsAssets::ReportInvalid(kPath, problem,
                                  "the store host is " + std::string(kDefaultStoreHost));
  if (problem || !asset.contains("StoreHost")) return kDefaultStoreHost;
  // The appended path starts with a slash, so "host//" is cut to "host"; a text of slashes alone
  // ends empty and gives the default.
  std::string host = asset["StoreHost"].get<std::string>();
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host.empty() ? kDefaultStoreHost : host;
}

// The identifier goes into a query: keep it to what package names may hold.
std::string QueryEscaped(const std::string& value) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Unsigned bytes keep the table index within 0 to 15 above 0x7F too; a space (0x20) becomes
  // "%20".
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '.' || c == '_' || c == '-') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 0xf];
    }
  }
  return out;
}

}  // namespace

void SocialManager::Rate(RateCallback callback) {
  using platform::review::ReviewInfo;
  using platform::review::ReviewService;
  ReviewService::RequestReviewFlow(
      [callback = std::move(callback)](std::optional<ReviewInfo> info, std::string) {
        if (!info) {
          if (callback) callback(false);
          return;
        }
        ReviewService::LaunchReviewFlow(*info, [callback](bool success) {
          if (callback) callback(success);
        });
      });
}

std::string SocialManager::StorePageUrl() {
  return StoreHost() + "/store/apps/details?id=" + QueryEscaped(engine::Application::Identifier());
}

void SocialManager::RateAsOpenURL(const std::string& /*storeId*/) {
  OpenURL(StorePageUrl());
}

void SocialManager::OpenURL(const std::string& url) {
  engine::Application::OpenURL(url);
}

}  // namespace QW::Social
