// Writes a store's map as one MS-NRBF object graph, the form .NET's BinaryFormatter writes and
// reads: the root a Dictionary`2[System.String,System.Object] with its serialized members, the
// values boxed primitives, strings, nulls, lists, maps and module records. Stateless; each call
// uses only its own buffers, so any thread may write.
#pragma once

#include <optional>
#include <string>

#include "framework/vaulty/GrowableBuffer.h"
#include "framework/vaulty/Value.h"

namespace CorvellaGames::VaultyModule {

class NrbfWriter {
 public:
  // Appends the graph to out. Returns the reason when a value does not fit the type it is
  // declared as (a list element, map value or record member of another kind); out is then
  // partly written and must be dropped.
  static std::optional<std::string> Write(const StoredValues& values, GrowableBuffer& out);
};

}  // namespace CorvellaGames::VaultyModule
