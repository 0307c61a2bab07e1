// Stand-in for the Android advertising-id client (com.google.android.gms.ads.identifier
// .AdvertisingIdClient): GetAdvertisingIdInfo answers the configured id, or throws the
// configured failure as a JavaException. Like the real client it refuses calls made on the
// main thread (engine::MainThread), since it blocks on the play services. It records every
// call. Safe from any thread.
#pragma once

#include <optional>
#include <string>

#include "platform/android/AndroidBridge.h"

namespace platform::android {

class AdvertisingIdClient {
 public:
  static constexpr const char* kClassName =
      "com.google.android.gms.ads.identifier.AdvertisingIdClient";

  // The answer of getAdvertisingIdInfo.
  class Info {
   public:
    Info(std::string id, bool limitAdTracking)
        : id_(std::move(id)), limitAdTracking_(limitAdTracking) {}
    const std::string& GetId() const { return id_; }
    bool IsLimitAdTrackingEnabled() const { return limitAdTracking_; }

   private:
    std::string id_;
    bool limitAdTracking_;
  };

  // Throws JavaException: IllegalStateException on the main thread, NullPointerException for
  // a null context, and the configured failure (e.g. GooglePlayServicesNotAvailableException).
  static Info GetAdvertisingIdInfo(const JavaObject& context);

  // What the stand-in answers; the defaults are a fixed id without ad-tracking limit.
  static void SetId(std::string id, bool limitAdTracking = false);
  // From now on every call throws a JavaException with this text; none clears it.
  static void SetFailure(std::optional<std::string> javaExceptionText);

  struct Record {
    int calls = 0;            // every call, refused ones included
    int mainThreadCalls = 0;  // calls refused for being on the main thread
  };
  static Record Calls();
  static void Reset();  // default id, no failure, no calls
};

}  // namespace platform::android
