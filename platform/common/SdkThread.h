// The thread on which a stand-in of an outside SDK answers, as the real SDKs call back on
// threads of their own. Work runs in the order it was posted, one item at a time; WaitIdle
// lets tests wait until every answer has been delivered. Post and WaitIdle are thread-safe.
// Each stand-in owns one for the whole run (never destroyed, so late answers stay safe).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

class SdkThread {
 public:
  explicit SdkThread(std::string name);
  ~SdkThread();
  SdkThread(const SdkThread&) = delete;
  SdkThread& operator=(const SdkThread&) = delete;

  // Runs the work on the SDK's thread; an exception from it is logged and swallowed.
  void Post(std::function<void()> work);
  // Blocks until nothing is queued or running.
  void WaitIdle();
  bool IsCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  void Run();

  std::string name_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> queue_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform
