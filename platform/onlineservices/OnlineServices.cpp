/*
 * Simulates the start of an online-services core. InitializeAsync records the options, marks the
 * state Initializing and queues the outcome on the SDK thread, which sets the final state and then
 * calls back from that same thread, so a callback that touches main-thread objects has to hand
 * over first. Settings, state, user id and recorded options share one process-wide struct whose
 * mutex guards them.
 */
#include "platform/onlineservices/OnlineServices.h"

#include <mutex>

#include "platform/callbacks/CallbackThreads.h"
#include "platform/common/SdkThread.h"

namespace platform::onlineservices {
namespace {

struct ServicesState {
  std::mutex mutex;
  OnlineServicesSettings settings;
  ServicesInitializationState state = ServicesInitializationState::Uninitialized;
  std::string externalUserId;
  std::vector<InitializationOptions> options;
  SdkThread thread{"OnlineServices"};
};

// Allocated once and not deleted, so the mutex and the thread outlive static destruction and a
// late task still finds them at exit.
ServicesState& Shared() {
  static ServicesState* state = new ServicesState();
  return *state;
}

}  // namespace

const char* ServicesInitializationStateName(ServicesInitializationState state) {
  switch (state) {
    case ServicesInitializationState::Uninitialized:
      return "Uninitialized";
    case ServicesInitializationState::Initializing:
      return "Initializing";
    case ServicesInitializationState::Initialized:
      return "Initialized";
  }
  return "Uninitialized";
}

void OnlineServices::InitializeAsync(const InitializationOptions& options,
                                     std::function<void(std::string)> done) {
  ServicesState& s = Shared();
  OnlineServicesSettings settings;
  {
    std::lock_guard lock(s.mutex);
    s.options.push_back(options);
    // Copied under the lock: a later SetSettings changes the next start, not the one already
    // queued.
    settings = s.settings;
    s.state = ServicesInitializationState::Initializing;
  }
  s.thread.PostAfter(settings.answerDelaySeconds, [done = std::move(done), settings] {
    std::string fault;
    {
      // The lock ends before done is called, so done may call State() or SetSettings(), which take
      // the same non-recursive mutex.
      std::lock_guard lock(Shared().mutex);
      switch (settings.outcome) {
        case StartOutcome::Initialize:
          Shared().state = ServicesInitializationState::Initialized;
          break;
        case StartOutcome::StayUninitialized:
          Shared().state = ServicesInitializationState::Uninitialized;
          break;
        case StartOutcome::Fault:
          Shared().state = ServicesInitializationState::Uninitialized;
          fault = settings.faultMessage;
          break;
      }
    }
    // An empty done skips the loop. With callbackCount 0 the state changes but nobody is told;
    // with 2, done gets the same text twice.
    for (int i = 0; done && i < settings.callbackCount; ++i) {
      CallbackThreads::Record("OnlineServices.InitializeAsync");
      done(fault);
    }
  });
}

ServicesInitializationState OnlineServices::State() {
  std::lock_guard lock(Shared().mutex);
  return Shared().state;
}

void OnlineServices::SetExternalUserId(const std::string& id) {
  std::lock_guard lock(Shared().mutex);
  Shared().externalUserId = id;
}

std::string OnlineServices::ExternalUserId() {
  std::lock_guard lock(Shared().mutex);
  return Shared().externalUserId;
}

OnlineServicesSettings OnlineServices::Settings() {
  std::lock_guard lock(Shared().mutex);
  return Shared().settings;
}

void OnlineServices::SetSettings(const OnlineServicesSettings& settings) {
  std::lock_guard lock(Shared().mutex);
  Shared().settings = settings;
}

std::vector<InitializationOptions> OnlineServices::StartOptions() {
  std::lock_guard lock(Shared().mutex);
  return Shared().options;
}

void OnlineServices::WaitIdle() {
  Shared().thread.WaitIdle();
}

void OnlineServices::Reset() {
  // Has to come before the lock: a queued start takes the same mutex, so waiting for it with the
  // mutex held would deadlock.
  WaitIdle();
  std::lock_guard lock(Shared().mutex);
  ServicesState& s = Shared();
  s.settings = OnlineServicesSettings{};
  s.state = ServicesInitializationState::Uninitialized;
  s.externalUserId.clear();
  s.options.clear();
}

}  // namespace platform::onlineservices
