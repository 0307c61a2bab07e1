/*
 * Keeps a mutex-protected queue of callbacks that the main thread runs in batches, and an atomic
 * id saying which thread is the main one. Post appends to the queue; RunPending empties it in one
 * swap and runs the batch with the mutex released. Check compares the calling thread with the
 * stored id, then counts and logs a mismatch.
 */
#include "engine/MainThread.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> items;
};

// The main thread's id: the thread that runs the program's static initialization (main's
// thread) until the runner binds its own. An atomic, so the checks take no lock.
std::atomic<std::thread::id> gMainId{std::this_thread::get_id()};
std::atomic<size_t> gViolations{0};

Queue& Q() {
  static Queue* q = new Queue();
  return *q;
}

}  // namespace

void MainThread::Post(std::function<void()> work) {
  // An empty function would throw when called, so it is dropped here.
  if (!work) return;
  std::lock_guard lock(Q().mutex);
  Q().items.push_back(std::move(work));
}

size_t MainThread::RunPending() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(Q().mutex);
    // The swap leaves an empty queue behind, so an item that calls Post neither deadlocks nor
    // lengthens the batch being iterated.
    batch.swap(Q().items);
  }
  for (auto& work : batch) {
    try {
      work();
    } catch (const std::exception& e) {
      Log::Exception(std::string("Main-thread work threw: ") + e.what());
    } catch (...) {
      Log::Exception("Main-thread work threw an unknown exception");
    }
  }
  return batch.size();
}

size_t MainThread::PendingCount() {
  std::lock_guard lock(Q().mutex);
  return Q().items.size();
}

void MainThread::BindToCurrentThread() {
  gMainId.store(std::this_thread::get_id(), std::memory_order_release);
}

bool MainThread::IsMainThread() {
  return gMainId.load(std::memory_order_acquire) == std::this_thread::get_id();
}

bool MainThread::Check(const char* where) {
  if (IsMainThread()) [[likely]]
    return true;
  gViolations.fetch_add(1, std::memory_order_relaxed);
  Log::Exception(std::string(where ? where : "?") + " was called off the main thread");
  return false;
}

size_t MainThread::ViolationCount() {
  return gViolations.load(std::memory_order_relaxed);
}

void MainThread::ResetViolations() {
  gViolations.store(0, std::memory_order_relaxed);
}

}  // namespace engine
