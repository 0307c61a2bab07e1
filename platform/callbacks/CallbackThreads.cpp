/*
 * Keeps a log of which thread each callback ran on. Record appends to one list under a mutex, and
 * readers receive copies.
 */
#include "platform/callbacks/CallbackThreads.h"

#include <mutex>

#include "engine/MainThread.h"

namespace platform {
namespace {

struct Recorded {
  std::mutex mutex;
  std::vector<CallbackRecord> records;
};

Recorded& R() {
  static Recorded* r = new Recorded();  // never destroyed: SDK threads may outlive main
  return *r;
}

}  // namespace

void CallbackThreads::Record(std::string callback) {
  // Must run on the callback's own thread, since the id and main-thread flag describe the caller.
  CallbackRecord record{std::move(callback), std::this_thread::get_id(),
                        engine::MainThread::IsMainThread()};
  std::lock_guard lock(R().mutex);
  R().records.push_back(std::move(record));
}

std::vector<CallbackRecord> CallbackThreads::Records() {
  std::lock_guard lock(R().mutex);
  return R().records;
}

std::vector<CallbackRecord> CallbackThreads::RecordsOf(const std::string& callback) {
  std::vector<CallbackRecord> found;
  // Records() locks and returns a copy; holding the non-recursive mutex here as well would
  // deadlock.
  for (auto& r : Records())
    if (r.callback == callback) found.push_back(r);
  return found;
}

void CallbackThreads::Clear() {
  std::lock_guard lock(R().mutex);
  R().records.clear();
}

}  // namespace platform
