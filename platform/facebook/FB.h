// Stand-in for the Facebook SDK as the game uses it: start, app activation and advertiser
// tracking, and the configured app id. FB::Init calls back on a thread of its own, like the
// real SDK; a failing start leaves the SDK uninitialized. Records what it was told.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform::facebook {

struct FacebookSettings {
  bool initSucceeds = true;
  std::string appId = "1357924680246813";
  int callbackCount = 1;  // how often the completion is called; a faulty SDK may call twice
  // Game time before the SDK answers (SdkThread::PostAfter); 0: on the next frame.
  double answerDelaySeconds = 0;
};

class FB {
 public:
  static bool IsInitialized();
  // Calls back on the SDK's thread (once, unless the settings say otherwise), whether or not
  // the start succeeded.
  static void Init(std::function<void()> onInitComplete);
  static void ActivateApp();
  static std::string AppId();

  class Mobile {
   public:
    static void SetAdvertiserTrackingEnabled(bool enabled);
  };

  static FacebookSettings Settings();
  static void SetSettings(const FacebookSettings& settings);
  static int InitCount();
  static int ActivateCount();
  static std::vector<bool> AdvertiserTrackingValues();  // every value set, in order
  static void WaitIdle();
  static void Reset();
};

}  // namespace platform::facebook
