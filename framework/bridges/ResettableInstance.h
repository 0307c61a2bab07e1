// The one instance of a module or bridge that tests may swap for a fresh one to replay a
// launch. Get() makes the instance on first use; Reset() (tests only) puts a new one in its
// place and keeps the old alive, since callbacks handed out before may still point at it.
// T befriends this class when its constructor is private. Main thread for Reset.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace CorvellaGames::Kitsmith {

template <class T>
class ResettableInstance {
 public:
  static T& Get() {
    T* current = Slot().load(std::memory_order_acquire);
    if (current) return *current;
    std::lock_guard lock(Mutex());
    current = Slot().load(std::memory_order_acquire);
    if (!current) {
      Keep().emplace_back(new T());
      current = Keep().back().get();
      Slot().store(current, std::memory_order_release);
    }
    return *current;
  }

  static void Reset() {
    std::lock_guard lock(Mutex());
    Keep().emplace_back(new T());
    Slot().store(Keep().back().get(), std::memory_order_release);
  }

 private:
  static std::atomic<T*>& Slot() {
    static std::atomic<T*> slot{nullptr};
    return slot;
  }
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  static std::vector<std::unique_ptr<T>>& Keep() {
    static auto* kept = new std::vector<std::unique_ptr<T>>();
    return *kept;
  }
};

}  // namespace CorvellaGames::Kitsmith
