// The thread on which a stand-in of an outside SDK answers, as the real SDKs call back on
// threads of their own. Work runs in the order it was posted, one item at a time; WaitIdle
// lets tests wait until every answer has been delivered. Post, PostAfter, WaitIdle and Stop
// are thread-safe.
//
// Every posted item counts as an engine::OutsideOperation from Post until it has run, so a
// deterministic engine clock waits for the answer instead of racing past it. PostAfter holds
// an item for a delay in game time first (stand-ins take it from their answerDelaySeconds
// setting); the delay counts nothing, so tests that need frame-exact answers use it.
//
// Lifetime: the thread starts on the first Post. Stop (which Engine::Shutdown calls through
// engine::ShutdownHooks) drops what has not started yet, waits for the item running and joins
// the thread; a later Post starts a new one. Each stand-in owns one for the whole run.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

class SdkThread {
 public:
  explicit SdkThread(std::string name);
  ~SdkThread();  // Stop
  SdkThread(const SdkThread&) = delete;
  SdkThread& operator=(const SdkThread&) = delete;

  // Runs the work on the SDK's thread; an exception from it is logged and swallowed.
  void Post(std::function<void()> work);
  // Runs the work on the SDK's thread once delaySeconds of unscaled game time (the current
  // engine's clock; a steady clock without an engine) have passed, counted from the frame
  // after the call. 0 or less: as Post, so the answer lands on the next frame. Dropped by Stop.
  void PostAfter(double delaySeconds, std::function<void()> work);
  // Blocks until nothing is queued or running (delayed items not yet due are not waited for).
  void WaitIdle();
  bool IsCurrent() const;
  // Items posted and not yet started (a Stop drops them at once, before it waits).
  size_t QueuedCount() const;
  void Stop();

  struct Core;

 private:
  std::shared_ptr<Core> core_;
  int shutdownHook_ = 0;
};

}  // namespace platform
