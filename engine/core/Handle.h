// A reference to a scene object (GameObject or a component type) that tests false once the
// object is destroyed. Keep handles, not raw pointers, across frames and across a routine's
// suspension. Main thread only; copying is cheap (two integers).
#pragma once

#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(const T* object) : id_(object ? object->Id() : ObjectId{}) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Handle(const Handle<U>& other) : id_(other.Id()) {}

  // The object, or null once it is destroyed (at the end of the frame of Destroy).
  T* Get() const {
    Object* o = ObjectRegistry::Resolve(id_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { id_ = {}; }
  ObjectId Id() const { return id_; }

  bool operator==(const Handle& o) const { return id_ == o.id_; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  ObjectId id_;
};

}  // namespace engine
