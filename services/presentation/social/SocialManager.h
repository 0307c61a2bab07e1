// The studio's rating and store-page actions: the in-app review flow of the store (Rate) and
// the app's product page opened through the system's link handler (RateAsOpenURL). Share is
// kept for callers and does nothing. Main thread; the rating callback runs at most once, after
// the call has returned, on the main thread.
#pragma once

#include <functional>
#include <string>

namespace QW::Social {

class SocialManager {
 public:
  using RateCallback = std::function<void(bool launched)>;

  // Requests the review flow and launches it; the callback (when given) gets true only when the
  // flow was requested and launched without error. Whether a card was shown, or the player
  // rated, is the store's business.
  static void Rate(RateCallback callback);
  void RateThisApp(RateCallback callback) { Rate(std::move(callback)); }

  // Opens the product page of the running app's own identifier; storeId is not used.
  static void RateAsOpenURL(const std::string& storeId);
  static void OpenStorePage(const std::string& storeId) { RateAsOpenURL(storeId); }
  static void OpenURL(const std::string& url);

  // The product page address: the store host (setting "StoreHost" of "Config/SocialConfig",
  // https://play.google.com when missing), "/store/apps/details" and "?id=" the identifier.
  static std::string StorePageUrl();

  void Share(const std::string& text, std::function<void(bool)> callback) {
    (void)text;
    (void)callback;
  }
};

}  // namespace QW::Social
