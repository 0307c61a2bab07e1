// Base of everything that lives in a scene (game objects and components). Each object gets an
// id (slot index + generation) in a process-wide registry, so handles to it go null once it is
// destroyed and are never confused with a later object. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 is never used by a live object: a default id is null
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr explicit operator bool() const { return generation != 0; }
};

class Object;

// Maps ids to live objects. Generations only grow, so ids stay unique for the whole run.
class ObjectRegistry {
 public:
  static Object* Resolve(ObjectId id) {
    auto& s = Slots();
    if (id.index >= s.size()) return nullptr;
    const Slot& slot = s[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  static size_t LiveCount();

 private:
  friend class Object;
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& Slots() {
    static std::vector<Slot>* slots = new std::vector<Slot>();
    return *slots;
  }
  static ObjectId Add(Object* object);
  static void Remove(ObjectId id);
};

class Object {
 public:
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }
  // True from Destroy until the object is gone at the end of the frame.
  bool IsDestroyPending() const { return destroyPending_; }

 protected:
  Object();
  Object(const Object&);  // a copy is a new object with its own id

 private:
  friend class World;
  ObjectId id_;
  bool destroyPending_ = false;
};

}  // namespace engine
