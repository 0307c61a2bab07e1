#include "platform/adjust/Adjust.h"

#include <mutex>

#include "platform/callbacks/CallbackThreads.h"
#include "platform/common/SdkThread.h"

namespace platform::adjust {
namespace {

struct AdjustState {
  std::mutex mutex;
  AdjustSettings settings;
  std::vector<std::string> calls;
  SdkThread thread{"Adjust"};
};

AdjustState& State() {
  static AdjustState* state = new AdjustState();  // outlives late answers at exit
  return *state;
}

}  // namespace

void Adjust::GetAdid(AdidCallback callback) {
  AdjustState& s = State();
  AdjustSettings settings;
  {
    std::lock_guard lock(s.mutex);
    s.calls.push_back("GetAdid");
    settings = s.settings;
  }
  if (!settings.answersAdid || !callback) return;
  s.thread.PostAfter(settings.answerDelaySeconds,
                     [callback = std::move(callback), adid = settings.adid] {
                       CallbackThreads::Record("Adjust.GetAdid");
                       callback(adid);
                     });
}

AdjustSettings Adjust::Settings() {
  std::lock_guard lock(State().mutex);
  return State().settings;
}

void Adjust::SetSettings(const AdjustSettings& settings) {
  std::lock_guard lock(State().mutex);
  State().settings = settings;
}

std::vector<std::string> Adjust::Calls() {
  std::lock_guard lock(State().mutex);
  return State().calls;
}

void Adjust::WaitIdle() {
  State().thread.WaitIdle();
}

void Adjust::Reset() {
  WaitIdle();
  std::lock_guard lock(State().mutex);
  State().settings = AdjustSettings{};
  State().calls.clear();
}

}  // namespace platform::adjust
