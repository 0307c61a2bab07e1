#include "platform/common/SdkThread.h"

#include <exception>

#include "engine/Log.h"

namespace platform {

SdkThread::SdkThread(std::string name) : name_(std::move(name)), thread_([this] { Run(); }) {}

SdkThread::~SdkThread() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void SdkThread::Post(std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
  }
  wake_.notify_one();
}

void SdkThread::WaitIdle() {
  if (IsCurrent()) return;  // waiting on ourselves would never end
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void SdkThread::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping with nothing left
    auto work = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    try {
      if (work) work();
    } catch (const std::exception& e) {
      engine::Log::Error(name_ + " thread: " + e.what());
    } catch (...) {
      engine::Log::Error(name_ + " thread: unknown exception");
    }
    lock.lock();
    busy_ = false;
    if (queue_.empty()) idle_.notify_all();
  }
}

}  // namespace platform
