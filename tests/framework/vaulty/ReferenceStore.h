// The reference store of the interoperability tests, built here exactly as
// interop/VaultyInterop.cs builds it in .NET, with the same record types.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/vaulty/Codec.h"
#include "framework/vaulty/Value.h"

namespace CorvellaGames::VaultyModule::Testing {

// The full assembly name is shared by the three record types; .NET identifies a class by its name
// together with this text, so both must match what the .NET program declares.
inline constexpr const char* kInteropAssembly =
    "VaultyInterop, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Equality is memberwise, which lets the tests compare a decoded record with the expected one
// directly.
struct InventoryEntry {
  std::string itemId;
  int32_t quantity = 0;
  bool operator==(const InventoryEntry&) const = default;
  // The description is a function-local static: it is built on the first call, once even with
  // several threads, and later calls return the same object. The member texts are the names used
  // in the graph, so renaming a C++ field does not require changing them.
  static const RecordType<InventoryEntry>& VaultyType() {
    static const RecordType<InventoryEntry> type =
        RecordType<InventoryEntry>("VaultyInterop.InventoryEntry", kInteropAssembly)
            .Member("itemId", &InventoryEntry::itemId)
            .Member("quantity", &InventoryEntry::quantity);
    return type;
  }
};

// Holds a list of another record type, so it covers records nested in a collection inside a
// record.
struct InventoryPayload {
  bool initialInventoryGiven = false;
  std::vector<InventoryEntry> items;
  bool operator==(const InventoryPayload&) const = default;
  static const RecordType<InventoryPayload>& VaultyType() {
    static const RecordType<InventoryPayload> type =
        RecordType<InventoryPayload>("VaultyInterop.InventoryPayload", kInteropAssembly)
            .Member("initialInventoryGiven", &InventoryPayload::initialInventoryGiven)
            .Member("items", &InventoryPayload::items);
    return type;
  }
};

// Covers in one record the scalar kinds, a date, a value of open type and a map. The fields are
// filled by position in ReferenceValues, so their order must match the initializer there.
struct ScheduledNote {
  int32_t id = 0;
  std::string title;
  DateTime fireTime;
  int64_t stamp = 0;
  float weight = 0;
  double score = 0;
  // Can hold a value of any kind, so its type has to travel with the value; the reference store
  // puts an int in it.
  Value extra;
  std::map<std::string, bool> flags;
  bool operator==(const ScheduledNote&) const = default;
  static const RecordType<ScheduledNote>& VaultyType() {
    static const RecordType<ScheduledNote> type =
        RecordType<ScheduledNote>("VaultyInterop.ScheduledNote", kInteropAssembly)
            .Member("id", &ScheduledNote::id)
            .Member("title", &ScheduledNote::title)
            .Member("fireTime", &ScheduledNote::fireTime)
            .Member("stamp", &ScheduledNote::stamp)
            .Member("weight", &ScheduledNote::weight)
            .Member("score", &ScheduledNote::score)
            .Member("extra", &ScheduledNote::extra)
            .Member("flags", &ScheduledNote::flags);
    return type;
  }
};

// Called for the side effect of building each type's static description; the returned references
// are not needed. Repeated calls build nothing new.
inline void RegisterReferenceTypes() {
  InventoryEntry::VaultyType();
  InventoryPayload::VaultyType();
  ScheduledNote::VaultyType();
}

template <class T>
Value V(const T& v) {
  return Codec<T>::ToValue(v);
}

// Registers the types itself, so tests without a fixture, such as those in SealTest.cpp, can call
// it directly. Each call builds a fresh store with the same contents.
inline StoredValues ReferenceValues() {
  RegisterReferenceTypes();
  // new DateTime(2026, 12, 26, 4, 5, 6, Utc).AddTicks(1234567) and the others, as ticks.
  constexpr int64_t kDay = 864000000000;
  auto ticks = [](int y, int m, int d) {
    // Days since 0001-01-01 in the proleptic Gregorian calendar.
    auto leap = [](int yr) { return (yr % 4 == 0 && yr % 100 != 0) || yr % 400 == 0; };
    static const int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    int64_t yy = y - 1;
    // For 2001-02-03, yy is 2000: 730000 + 500 - 20 + 5 = 730485 days before the year, plus 31 for
    // January and 2 for the day, gives 730518.
    int64_t days = yy * 365 + yy / 4 - yy / 100 + yy / 400 + kBefore[m - 1] + (d - 1);
    // The table counts 28 days for February, so dates from March on in a leap year need one day
    // more.
    if (m > 2 && leap(y)) ++days;
    return days * kDay;
  };
  constexpr int64_t kSecond = 10000000;
  StoredValues v;
  v["flag"] = true;
  v["off"] = false;
  v["count"] = int32_t{42};
  v["negative"] = int32_t{-7};
  // 2^40 does not fit in 32 bits, so a reader or writer that narrowed it would be noticed.
  v["big"] = int64_t{1} << 40;
  v["ratio"] = 0.25f;
  v["revenue"] = 1234.5678;
  // The time of day is 14706 seconds, and the extra 1234567 ticks are 0.1234567 s, so rounding to
  // milliseconds would show.
  v["when"] = DateTime{ticks(2026, 12, 26) + (4 * 3600 + 5 * 60 + 6) * kSecond + 1234567,
                       DateTimeKind::Utc};
  v["plain"] = DateTime{ticks(2001, 2, 3), DateTimeKind::Unspecified};
  v["name"] = "Soul Judge";
  // In UTF-8 these 12 characters take 22 bytes, so a length counted in characters would fail.
  v["unicode"] = "\u00dcn\u00efc\u00f8d\u00e9 \u2713 \u65e5\u672c";
  // Empty text and null stand side by side because they must stay distinct.
  v["empty text"] = "";
  v["nothing"] = Value();
  // Built as a List directly, since a vector of std::string has no way to hold the null in the
  // middle.
  v["words"] = List{ClrType::Of(ValueKind::String), {Value("a"), Value(), Value("c")}};
  v["numbers"] = V(std::vector<int32_t>{1, 2, 3});
  v["consent"] = V(std::map<std::string, bool>{{"t1", true}, {"t2", false}});
  v["inventory"] = V(InventoryPayload{true, {{"sword", 3}, {"shield", 1}}});
  ScheduledNote note{9,
                     "Come back",
                     DateTime{ticks(2027, 1, 1) + 12 * 3600 * kSecond, DateTimeKind::Utc},
                     -5,
                     1.5f,
                     -0.125,
                     Value(int32_t{77}),
                     {{"sound", true}}};
  v["note"] = V(note);
  // With Object as the element type, each element carries its own type: a record, an int, a text
  // and a null in one list.
  v["mixed"] = List{ClrType::Object(),
                    {V(InventoryEntry{"gem", 2}), Value(int32_t{5}), Value("x"), Value()}};
  Map nested{ClrType::Object(), {}};
  // An empty list must keep its element type, though no element is there to show it.
  nested.entries.emplace_back("inner", V(std::vector<int32_t>{}));
  v["nested"] = Value(std::move(nested));
  return v;
}

}  // namespace CorvellaGames::VaultyModule::Testing
