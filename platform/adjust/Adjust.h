// Stand-in for the Adjust attribution SDK: for now the device id ("adid") that the SDK
// bridges hand on as a user id. Like the real SDK it answers on a thread of its own, after the
// call has returned; it may be told never to answer. Records every call for tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform::adjust {

struct AdjustSettings {
  std::string adid = "5f1e2c3d4b5a69788796a5b4c3d2e1f0";
  bool answersAdid = true;  // false: GetAdid never calls back (the id is not known yet)
  // Game time before the SDK answers (SdkThread::PostAfter); 0: on the next frame.
  double answerDelaySeconds = 0;
};

class Adjust {
 public:
  using AdidCallback = std::function<void(std::string adid)>;

  // Calls back on the SDK's thread with the device id.
  static void GetAdid(AdidCallback callback);

  static AdjustSettings Settings();
  static void SetSettings(const AdjustSettings& settings);
  static std::vector<std::string> Calls();  // "GetAdid", in order
  static void WaitIdle();                   // until every answer has been delivered
  static void Reset();
};

}  // namespace platform::adjust
