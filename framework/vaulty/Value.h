// The values a Vaulty store holds: booleans, 32- and 64-bit integers, single and double floats,
// date-times, texts, lists, text-keyed maps and the serializable records of modules, each with
// the .NET type it is stored as, so that a sealed store reads the same in .NET and here.
// Plain values: copy, compare and move them freely; no sharing, no threads of their own.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace CorvellaGames::VaultyModule {

enum class ValueKind : uint8_t {
  Null,  // as a type: System.Object, a slot that takes any value
  Boolean,
  Int32,
  Int64,
  Single,
  Double,
  DateTime,
  String,
  List,    // System.Collections.Generic.List`1[T]
  Map,     // System.Collections.Generic.Dictionary`2[System.String, T]
  Record,  // a module's serializable class
};

const char* ValueKindName(ValueKind kind);

// The type a value or a slot (list element, map value, record member) is written as.
struct ClrType {
  ValueKind kind = ValueKind::Null;
  std::string name;           // Record only: the full type name, e.g. "Demo.Entry"
  std::string assembly;       // Record only: the assembly's display name
  std::vector<ClrType> args;  // List and Map: the element / value type (one entry)

  static ClrType Object() { return {}; }
  static ClrType Of(ValueKind kind) { return {kind, {}, {}, {}}; }
  static ClrType ListOf(ClrType element);
  static ClrType MapOf(ClrType value);
  static ClrType RecordNamed(std::string name, std::string assembly);

  // "System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089".
  std::string AssemblyQualifiedName() const;
  // The name without the assembly, as .NET records it for a class ("System.Int32",
  // "System.Collections.Generic.List`1[[...]]", "Demo.Entry").
  std::string FullName() const;
  bool IsPrimitive() const;
  // The same type, comparing record assemblies by simple name as .NET's binder does.
  bool SameAs(const ClrType& other) const;

  bool operator==(const ClrType&) const = default;
};

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A .NET date-time: ticks of 100 ns since 0001-01-01T00:00:00, and its kind.
struct DateTime {
  int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Unspecified;

  static constexpr int64_t kUnixEpochTicks = 621355968000000000;
  static constexpr int64_t kMaxTicks = 3155378975999999999;  // 9999-12-31T23:59:59.9999999

  static DateTime FromSystemClock(std::chrono::system_clock::time_point t);  // kind Utc
  std::chrono::system_clock::time_point ToSystemClock() const;

  bool operator==(const DateTime&) const = default;
};

class Value;

struct List {
  ClrType element;
  std::vector<Value> items;
  bool operator==(const List&) const;
};

struct Map {
  ClrType value;
  std::vector<std::pair<std::string, Value>> entries;  // in insertion order, keys unique
  bool operator==(const Map&) const;
};

struct RecordMember;

struct Record {
  // Special members are defined where RecordMember is complete.
  Record();
  Record(std::string typeName, std::string assembly);
  Record(std::string typeName, std::string assembly, std::vector<RecordMember> members);
  Record(const Record&);
  Record(Record&&) noexcept;
  Record& operator=(const Record&);
  Record& operator=(Record&&) noexcept;
  ~Record();

  std::string typeName;
  std::string assembly;
  std::vector<RecordMember> members;  // in declaration order
  const Value* Find(std::string_view member) const;
  bool operator==(const Record&) const;
};

class Value {
 public:
  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool v) : data_(v) {}
  Value(int32_t v) : data_(v) {}
  Value(int64_t v) : data_(v) {}
  Value(float v) : data_(v) {}
  Value(double v) : data_(v) {}
  Value(DateTime v) : data_(v) {}
  Value(std::string v) : data_(std::move(v)) {}
  Value(const char* v) : data_(std::string(v)) {}
  Value(List v) : data_(std::move(v)) {}
  Value(Map v) : data_(std::move(v)) {}
  Value(Record v) : data_(std::move(v)) {}

  ValueKind Kind() const { return static_cast<ValueKind>(data_.index()); }
  bool IsNull() const { return Kind() == ValueKind::Null; }
  // The type this value is written as when its slot takes any value.
  ClrType Type() const;

  // The held value when it is exactly a T, else null.
  template <class T>
  const T* TryAs() const {
    return std::get_if<T>(&data_);
  }
  template <class T>
  T* TryAs() {
    return std::get_if<T>(&data_);
  }

  bool operator==(const Value& other) const { return data_ == other.data_; }

 private:
  std::variant<std::monostate, bool, int32_t, int64_t, float, double, DateTime, std::string, List,
               Map, Record>
      data_;
};

struct RecordMember {
  std::string name;
  ClrType type;  // the member's declared type
  Value value;
  bool operator==(const RecordMember&) const = default;
};

}  // namespace CorvellaGames::VaultyModule

#include <map>

namespace CorvellaGames::VaultyModule {

// A store's whole content: text key to value.
using StoredValues = std::map<std::string, Value, std::less<>>;

}  // namespace CorvellaGames::VaultyModule
