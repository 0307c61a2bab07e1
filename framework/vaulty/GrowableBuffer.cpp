/*
 * Appends bytes to a vector sized to its capacity, with size_ marking the written end.
 */
#include "framework/vaulty/GrowableBuffer.h"

#include <algorithm>
#include <cstring>

namespace CorvellaGames::VaultyModule {

void GrowableBuffer::Append(const void* data, size_t size) {
  const size_t needed = size_ + size;
  if (needed > bytes_.size()) {
    // The new tail is zero-filled by resize. Appending 200 bytes, then 100, gives capacities 256
    // and 512.
    bytes_.resize(std::max({needed, size_t{256}, bytes_.size() * 2}));
  }
  if (size) std::memcpy(bytes_.data() + size_, data, size);
  size_ = needed;
}

}  // namespace CorvellaGames::VaultyModule
