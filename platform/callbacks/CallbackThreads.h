// Where the stand-ins of outside SDKs record each callback they make: its name and whether it
// ran on the main thread. The real SDKs call back on threads of their own, so a test can
// check both that a stand-in answered off the main thread and that the code taking the answer
// moved it to the main thread before touching state. Thread-safe; kept for the whole run
// until Clear.
#pragma once

#include <string>
#include <thread>
#include <vector>

namespace platform {

struct CallbackRecord {
  std::string callback;  // e.g. "AMRSDK.startWithConfig"
  std::thread::id thread;
  bool onMainThread = false;
};

class CallbackThreads {
 public:
  // Called by a stand-in on the thread it is about to call back on.
  static void Record(std::string callback);
  static std::vector<CallbackRecord> Records();
  // The records of one callback, in order.
  static std::vector<CallbackRecord> RecordsOf(const std::string& callback);
  static void Clear();
};

}  // namespace platform
