// A plain shared object with one instance per type, made on the first read of Instance (also
// when two threads read it first at once) and kept for the whole run; it is never destroyed,
// so it may be used from other statics' destructors at exit.
// Use: class Store : public Singleton<Store> { friend Singleton<Store>; Store() = default; };
#pragma once

namespace CorvellaGames::Kitsmith {

template <class T>
class Singleton {
 public:
  static T& Instance() {
    static T* instance = new T();  // thread-safe lazy; deliberately never deleted
    return *instance;
  }

 protected:
  Singleton() = default;
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;
};

}  // namespace CorvellaGames::Kitsmith
