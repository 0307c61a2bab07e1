// Record, binary-type and primitive-type codes of the MS-NRBF binary format shared by the graph
// writer and reader, and the byte-level rules both keep (little-endian, 7-bit length prefixes).
#pragma once

#include <cstdint>

#include "framework/vaulty/Value.h"

namespace CorvellaGames::VaultyModule::Nrbf {

enum class RecordKind : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class Primitive : uint8_t {
  Boolean = 1,
  Double = 6,
  Int32 = 8,
  Int64 = 9,
  Single = 11,
  DateTime = 13,
};

// The primitive code of a primitive value kind (Boolean .. DateTime); 0 for any other kind.
constexpr uint8_t PrimitiveCode(ValueKind kind) {
  switch (kind) {
    case ValueKind::Boolean:
      return 1;
    case ValueKind::Double:
      return 6;
    case ValueKind::Int32:
      return 8;
    case ValueKind::Int64:
      return 9;
    case ValueKind::Single:
      return 11;
    case ValueKind::DateTime:
      return 13;
    default:
      return 0;
  }
}

// Values nest at most this deep below the root map; the writer refuses deeper ones, so that
// everything it writes reads back.
constexpr int kMaxValueDepth = 64;

constexpr const char* kDictionaryPrefix = "System.Collections.Generic.Dictionary`2[[";
constexpr const char* kListPrefix = "System.Collections.Generic.List`1[[";
constexpr const char* kPairPrefix = "System.Collections.Generic.KeyValuePair`2[[";
constexpr const char* kComparerPrefix = "System.Collections.Generic.GenericEqualityComparer`1[[";

}  // namespace CorvellaGames::VaultyModule::Nrbf
