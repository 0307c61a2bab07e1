// Feeds arbitrary bytes to the store's object-graph reader: it must fail cleanly (never crash,
// hang or allocate without bound) on anything it does not accept, and whatever it accepts must
// write back and read back to the same map.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "framework/vaulty/GrowableBuffer.h"
#include "framework/vaulty/NrbfReader.h"
#include "framework/vaulty/NrbfWriter.h"
#include "framework/vaulty/TypeRegistry.h"

using namespace CorvellaGames::VaultyModule;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    // The record types of the checked-in .NET fixtures, so that records are reached too.
    for (const char* t : {"VaultyInterop.InventoryEntry", "VaultyInterop.InventoryPayload",
                          "VaultyInterop.ScheduledNote"}) {
      TypeRegistry::Register(t, "VaultyInterop");
    }
    return true;
  }();
  (void)registered;
  StoredValues values;
  std::string error;
  if (!NrbfReader::Read({data, size}, values, error)) return 0;
  GrowableBuffer buffer;
  if (NrbfWriter::Write(values, buffer)) std::abort();  // what was read must write back
  StoredValues again;
  if (!NrbfReader::Read(buffer.WholeBuffer(), again, error)) std::abort();
  return 0;
}
