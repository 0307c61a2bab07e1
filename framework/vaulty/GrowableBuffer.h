// The growable memory buffer a store's graph is written into. It grows the way .NET's
// MemoryStream does (to the largest of the size needed, 256 bytes and twice the old capacity),
// and the whole capacity, zero tail included, is what gets enciphered. Single-threaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace CorvellaGames::VaultyModule {

class GrowableBuffer {
 public:
  void Append(const void* data, size_t size);
  void AppendByte(uint8_t b) { Append(&b, 1); }
  size_t Size() const { return size_; }
  size_t Capacity() const { return bytes_.size(); }
  // Written bytes followed by zeros up to the capacity.
  std::span<const uint8_t> WholeBuffer() const { return bytes_; }
  std::span<const uint8_t> Written() const { return std::span(bytes_).first(size_); }

 private:
  std::vector<uint8_t> bytes_;  // always sized to the capacity, zero past size_
  size_t size_ = 0;
};

}  // namespace CorvellaGames::VaultyModule
