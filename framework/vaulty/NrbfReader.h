// Reads a store's map back from an MS-NRBF object graph written by NrbfWriter or by .NET's
// BinaryFormatter. The bytes may be forged, so the reader accepts only the record kinds and
// types a store uses (system collections of known element types and registered records),
// bounds every length, count, depth and allocation by the input's size, and reports anything
// else as an error. Stateless; each call uses only its own buffers, so any thread may read.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "framework/vaulty/Value.h"

namespace CorvellaGames::VaultyModule {

class NrbfReader {
 public:
  // Reads one graph from the start of bytes; whatever follows its end is ignored. The root must
  // be a Dictionary`2[System.String,System.Object]. On failure returns false with the reason in
  // error and leaves out empty.
  static bool Read(std::span<const uint8_t> bytes, StoredValues& out, std::string& error);
};

}  // namespace CorvellaGames::VaultyModule
