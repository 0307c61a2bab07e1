/*
 * Runs queued jobs in the order they were taken from one shared queue, on a few threads created at
 * the first Enqueue or size query. One mutex guards the queue, the thread list, the busy count and
 * the generation number. Shutdown raises the generation, which tells existing threads to drain the
 * queue and leave, while threads started later carry the new number and stay.
 */
#include "engine/async/WorkerPool.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

class Pool {
 public:
  void Enqueue(std::function<void()> job) {
    {
      std::lock_guard lock(mutex_);
      if (threads_.empty()) StartLocked();
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }
  void WaitIdle() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, since a job already taken may still be running; busy_ counts
    // those. A job that waits here would wait for itself.
    idle_.wait(lock, [this] { return jobs_.empty() && busy_ == 0; });
  }
  size_t Size() {
    std::lock_guard lock(mutex_);
    if (threads_.empty()) StartLocked();
    return threads_.size();
  }
  // Runs what is queued, then joins the threads. Later work starts new ones.
  void Shutdown() {
    std::vector<std::thread> threads;
    {
      std::lock_guard lock(mutex_);
      for (auto& t : threads_)
        if (t.get_id() == std::this_thread::get_id()) {
          Log::Error("WorkerPool::Shutdown was called from a worker; the pool keeps running.");
          return;
        }
      ++generation_;  // the running threads leave once the queue is empty
      // Emptying the list under the lock makes the next Enqueue start fresh threads, even while
      // the old ones are still being joined.
      threads.swap(threads_);
    }
    wake_.notify_all();
    // Joined without the mutex, because the workers need it to take their remaining jobs and
    // leave.
    for (auto& t : threads) t.join();
  }

 private:
  void StartLocked() {
    // hardware_concurrency may return 0 when unknown, which gives 2 threads; 3 cores give 3 and 16
    // give 4.
    unsigned n = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
    for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this, g = generation_] { Loop(g); });
  }
  void Loop(unsigned generation) {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return generation_ != generation || !jobs_.empty(); });
        // Reached with an empty queue only when the generation has changed; while jobs remain, an
        // outdated thread keeps taking them.
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
        // Raised under the same lock as the pop, so WaitIdle cannot see the job in neither place.
        ++busy_;
      }
      // Runs unlocked, so a job may enqueue more work. An exception escaping here would end the
      // process; WorkerPool::Run catches those of its work.
      job();
      job = nullptr;  // what the job captured goes before the pool counts it done
      {
        std::lock_guard lock(mutex_);
        --busy_;
      }
      idle_.notify_all();
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  int busy_ = 0;
  unsigned generation_ = 0;
};

Pool& Instance() {
  static Pool* pool = new Pool();  // stopped by Shutdown, never destroyed
  return *pool;
}

}  // namespace

void WorkerPool::Enqueue(std::function<void()> job) {
  Instance().Enqueue(std::move(job));
}

size_t WorkerPool::ThreadCount() {
  return Instance().Size();
}

void WorkerPool::WaitIdle() {
  Instance().WaitIdle();
}

void WorkerPool::Shutdown() {
  Instance().Shutdown();
}

}  // namespace engine
