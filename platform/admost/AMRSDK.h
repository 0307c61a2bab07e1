// Stand-in for the Admost SDK's start: the configuration record and the start call with its
// completion, plus the Adjust user id hand-over. Answers on a thread of its own, like the
// real SDK; can be told to fail. Records every configuration and id it was given.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::admost {

// Text flags as the SDK takes them: "1" or "0"; an unset optional means "not given".
struct AMRSdkConfig {
  std::string ApplicationIdAndroid;
  std::string ApplicationIdIOS;
  std::string IsUserChild;
  bool IsHuaweiApp = false;
  bool IsApiHttps = true;
  std::optional<std::string> UserConsent;
  std::string SubjectToGDPR;
  std::string SubjectToCCPA;
};

struct AdmostSettings {
  bool startSucceeds = true;
  std::string startError = "Admost start failed: application id not recognised";
  int callbackCount = 1;  // how often the completion is called; a faulty SDK may call twice
  // Game time before the SDK answers (SdkThread::PostAfter); 0: on the next frame.
  double answerDelaySeconds = 0;
};

class AMRSDK {
 public:
  using StartCallback = std::function<void(bool success, std::string error)>;

  // Calls back on the SDK's thread (once, unless the settings say otherwise).
  static void startWithConfig(const AMRSdkConfig& config, StartCallback completion);
  static void setAdjustUserId(const std::string& id);
  static bool IsStarted();

  static AdmostSettings Settings();
  static void SetSettings(const AdmostSettings& settings);
  static std::vector<AMRSdkConfig> StartConfigs();
  static std::vector<std::string> AdjustUserIds();
  static void WaitIdle();
  static void Reset();
};

}  // namespace platform::admost
