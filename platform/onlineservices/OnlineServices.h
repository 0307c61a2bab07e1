// Stand-in for the engine's online-services core: a start with initialization options (the
// environment name), its initialization state and the external user id. The start completes
// on a thread of its own; it can be told to end uninitialized or to fault. Records the options.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform::onlineservices {

enum class ServicesInitializationState { Uninitialized = 0, Initializing = 1, Initialized = 2 };

const char* ServicesInitializationStateName(ServicesInitializationState state);

struct InitializationOptions {
  std::string environmentName;
};

enum class StartOutcome { Initialize, StayUninitialized, Fault };

struct OnlineServicesSettings {
  StartOutcome outcome = StartOutcome::Initialize;
  std::string faultMessage = "Online services start threw: project not linked";
  int callbackCount = 1;  // how often the completion is called; a faulty SDK may call twice
  // Game time before the SDK answers (SdkThread::PostAfter); 0: on the next frame.
  double answerDelaySeconds = 0;
};

class OnlineServices {
 public:
  // done gets an empty text on completion, the fault's message when the start faulted.
  static void InitializeAsync(const InitializationOptions& options,
                              std::function<void(std::string fault)> done);
  static ServicesInitializationState State();
  static void SetExternalUserId(const std::string& id);
  static std::string ExternalUserId();

  static OnlineServicesSettings Settings();
  static void SetSettings(const OnlineServicesSettings& settings);
  static std::vector<InitializationOptions> StartOptions();
  static void WaitIdle();
  static void Reset();
};

}  // namespace platform::onlineservices
