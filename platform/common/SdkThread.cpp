/*
 * Feeds queued closures one at a time to a worker thread that the first Enqueue starts. Post
 * queues at once, while PostAfter polls the clock on the main thread and calls Enqueue when the
 * delay is over. One mutex in Core guards the queue, the busy flag, the generation and the thread
 * handle, and it is released while work runs. Stop raises the generation, which sends the old
 * worker home and voids delayed items, so the next Enqueue can start a fresh worker.
 */
#include "platform/common/SdkThread.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/app/Engine.h"
#include "engine/app/ShutdownHooks.h"
#include "engine/async/OutsideOperation.h"

namespace platform {
namespace {

// Set by Run on its worker, so comparing it with a Core tells whether the caller is that Core's
// own thread.
thread_local const SdkThread::Core* currentCore = nullptr;

// Unscaled game time on the main thread; a steady clock when no engine runs.
double NowSeconds() {
  if (auto* e = engine::Engine::Current()) return e->GetClock().UnscaledTime();
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Item {
  std::function<void()> work;
  engine::OutsideOperation token;
};

}  // namespace

struct SdkThread::Core {
  std::string name;
  std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<Item> queue;
  bool busy = false;
  // Raised by Stop: the thread of an older generation leaves, and delayed items of an older
  // one are dropped.
  unsigned generation = 0;
  std::thread thread;

  void Enqueue(std::function<void()> work) {
    {
      std::lock_guard lock(mutex);
      // The token begins at queueing, not when the work starts, so time spent in the queue counts
      // as pending too.
      queue.push_back(Item{std::move(work), engine::OutsideOperation::Begin(name + " answer")});
      // The generation is copied under the lock, so a worker started after a Stop carries the new
      // number and is not mistaken for the old one.
      if (!thread.joinable()) thread = std::thread([this, g = generation] { Run(g); });
    }
    wake.notify_one();
  }

  void Run(unsigned myGeneration) {
    currentCore = this;
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [&] { return generation != myGeneration || !queue.empty(); });
      // Checked before the queue is touched: items posted after a Stop belong to the next worker,
      // not to this one.
      if (generation != myGeneration) return;
      Item item = std::move(queue.front());
      queue.pop_front();
      busy = true;
      // Work runs unlocked, so it may itself call Post or QueuedCount on this thread object.
      lock.unlock();
      try {
        if (item.work) item.work();
      } catch (const std::exception& e) {
        engine::Log::Error(name + " thread: " + e.what());
      } catch (...) {
        engine::Log::Error(name + " thread: unknown exception");
      }
      item = Item{};  // the work's captures go, and the token ends, before the next item
      lock.lock();
      busy = false;
      if (queue.empty()) idle.notify_all();
    }
  }

  void Stop() {
    // Both are filled under the lock but used after it. Run needs the mutex to finish its item, so
    // joining while holding it would deadlock.
    std::thread ending;
    std::deque<Item> dropped;
    {
      std::lock_guard lock(mutex);
      if (currentCore == this) {
        engine::Log::Error(name + " thread: Stop called from its own thread; not stopped.");
        return;
      }
      ++generation;
      dropped.swap(queue);
      ending.swap(thread);
    }
    wake.notify_all();
    if (ending.joinable()) ending.join();
    {
      std::lock_guard lock(mutex);
      busy = false;
    }
    idle.notify_all();
    dropped.clear();  // outside the lock: the work's captures may do anything when destroyed
  }
};

SdkThread::SdkThread(std::string name) : core_(std::make_shared<Core>()) {
  core_->name = std::move(name);
  shutdownHook_ = engine::ShutdownHooks::Register(core_->name + " thread",
                                                  [core = core_.get()] { core->Stop(); });
}

SdkThread::~SdkThread() {
  // The hook holds a raw Core pointer, so it is removed before core_ can go away.
  engine::ShutdownHooks::Unregister(shutdownHook_);
  core_->Stop();
}

void SdkThread::Post(std::function<void()> work) {
  core_->Enqueue(std::move(work));
}

void SdkThread::PostAfter(double delaySeconds, std::function<void()> work) {
  // Written as a negation so that NaN, like 0 and negative delays, takes the immediate path.
  if (!(delaySeconds > 0)) {
    Post(std::move(work));
    return;
  }
  struct Delayed {
    std::weak_ptr<Core> core;
    unsigned generation;
    double delaySeconds;
    double startedAt = -1;
    std::function<void()> work;
  };
  auto delayed = std::make_shared<Delayed>();
  delayed->core = core_;
  delayed->delaySeconds = delaySeconds;
  delayed->work = std::move(work);
  {
    std::lock_guard lock(core_->mutex);
    delayed->generation = core_->generation;
  }
  // Checked once a frame on the main thread until due; the game clock is read only there.
  auto check = std::make_shared<std::function<void()>>();
  *check = [delayed, weakCheck = std::weak_ptr<std::function<void()>>(check)] {
    auto core = delayed->core.lock();
    if (!core) return;
    {
      std::lock_guard lock(core->mutex);
      if (core->generation != delayed->generation) return;  // stopped meanwhile
    }
    double now = NowSeconds();
    if (delayed->startedAt < 0) delayed->startedAt = now;
    // The first check sets the start: with a delay of 0.5 first seen at 10.0, the item is queued
    // on the first check at 10.5 or later. The tiny margin absorbs rounding in the subtraction.
    if (now - delayed->startedAt + 1e-9 >= delayed->delaySeconds) {
      core->Enqueue(std::move(delayed->work));
      return;
    }
    if (auto again = weakCheck.lock()) engine::MainThread::Post([again] { (*again)(); });
  };
  engine::MainThread::Post([check] { (*check)(); });
}

void SdkThread::WaitIdle() {
  if (IsCurrent()) return;  // waiting on ourselves would never end
  std::unique_lock lock(core_->mutex);
  core_->idle.wait(lock, [this] { return core_->queue.empty() && !core_->busy; });
}

bool SdkThread::IsCurrent() const {
  return currentCore == core_.get();
}

size_t SdkThread::QueuedCount() const {
  std::lock_guard lock(core_->mutex);
  return core_->queue.size();
}

void SdkThread::Stop() {
  core_->Stop();
}

}  // namespace platform
