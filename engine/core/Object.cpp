/*
 * Gives each object a registry slot on construction and takes it back on destruction. The slot
 * freed last is reused first, under a new generation.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
// Allocated once and never freed, so objects destroyed during program exit can still return their
// slots.
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t>* free = new std::vector<uint32_t>();
  return *free;
}
size_t liveCount = 0;
}  // namespace

ObjectId ObjectRegistry::Add(Object* object) {
  auto& slots = Slots();
  auto& free = FreeSlots();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[index].object = object;
  ++liveCount;
  return {index, slots[index].generation};
}

void ObjectRegistry::Remove(ObjectId id) {
  auto& slots = Slots();
  if (id.index >= slots.size() || slots[id.index].generation != id.generation) return;
  slots[id.index].object = nullptr;
  // The old id stops matching here. A counter that wraps to 0 moves on to 1, because 0 marks a
  // null id.
  if (++slots[id.index].generation == 0) slots[id.index].generation = 1;
  FreeSlots().push_back(id.index);
  --liveCount;
}

size_t ObjectRegistry::LiveCount() {
  return liveCount;
}

Object::Object() : id_(ObjectRegistry::Add(this)) {}
Object::Object(const Object&) : id_(ObjectRegistry::Add(this)) {}
Object::~Object() {
  ObjectRegistry::Remove(id_);
}

}  // namespace engine
