/*
 * Keeps the start configurations and ids it is handed in one mutex-guarded state and answers each
 * start later, on a thread of its own. A start records its configuration at once, but the started
 * flag changes only when the posted answer runs, just before the completion is called. Settings
 * must therefore be in place before the start they are meant for.
 */
#include "platform/admost/AMRSDK.h"

#include <mutex>

#include "platform/callbacks/CallbackThreads.h"
#include "platform/common/SdkThread.h"

namespace platform::admost {
namespace {

struct AdmostState {
  std::mutex mutex;
  AdmostSettings settings;
  std::vector<AMRSdkConfig> configs;
  std::vector<std::string> adjustUserIds;
  bool started = false;
  SdkThread thread{"Admost"};
};

AdmostState& State() {
  static AdmostState* state = new AdmostState();
  return *state;
}

}  // namespace

void AMRSDK::startWithConfig(const AMRSdkConfig& config, StartCallback completion) {
  AdmostState& s = State();
  AdmostSettings settings;
  {
    std::lock_guard lock(s.mutex);
    s.configs.push_back(config);
    // The answer works from this copy, so a SetSettings made while it is pending leaves this start
    // alone.
    settings = s.settings;
  }
  s.thread.PostAfter(settings.answerDelaySeconds, [completion = std::move(completion), settings] {
    {
      std::lock_guard lock(State().mutex);
      State().started = settings.startSucceeds;
    }
    // The mutex is free here, so the completion may call IsStarted; an empty one is skipped.
    for (int i = 0; completion && i < settings.callbackCount; ++i) {
      CallbackThreads::Record("AMRSDK.startWithConfig");
      completion(settings.startSucceeds, settings.startSucceeds ? "" : settings.startError);
    }
  });
}

void AMRSDK::setAdjustUserId(const std::string& id) {
  std::lock_guard lock(State().mutex);
  State().adjustUserIds.push_back(id);
}

bool AMRSDK::IsStarted() {
  std::lock_guard lock(State().mutex);
  return State().started;
}

AdmostSettings AMRSDK::Settings() {
  std::lock_guard lock(State().mutex);
  return State().settings;
}

void AMRSDK::SetSettings(const AdmostSettings& settings) {
  std::lock_guard lock(State().mutex);
  State().settings = settings;
}

std::vector<AMRSdkConfig> AMRSDK::StartConfigs() {
  std::lock_guard lock(State().mutex);
  return State().configs;
}

std::vector<std::string> AMRSDK::AdjustUserIds() {
  std::lock_guard lock(State().mutex);
  return State().adjustUserIds;
}

void AMRSDK::WaitIdle() {
  State().thread.WaitIdle();
}

void AMRSDK::Reset() {
  // Must come before the lock: a pending answer needs the same mutex to finish.
  WaitIdle();
  std::lock_guard lock(State().mutex);
  AdmostState& s = State();
  s.settings = AdmostSettings{};
  s.configs.clear();
  s.adjustUserIds.clear();
  s.started = false;
}

}  // namespace platform::admost
