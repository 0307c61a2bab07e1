/*
 * Gives stored values their .NET type names, compares types and values, and converts date-times to
 * and from the system clock. Type names are built recursively: FullName asks each type argument
 * for its assembly-qualified name, which in turn calls FullName. Value::Type supplies the type
 * description for a held value. Types compare in two ways, exactly through operator== and by
 * simple assembly name through SameAs.
 */
#include "framework/vaulty/Value.h"

#include "framework/vaulty/TypeRegistry.h"

namespace CorvellaGames::VaultyModule {
namespace {

constexpr const char* kMscorlib =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

}  // namespace

// FullName uses the primitive and string results as real .NET names, so their spelling matters;
// "list", "map" and "record" are only labels.
const char* ValueKindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::Null:
      return "null";
    case ValueKind::Boolean:
      return "System.Boolean";
    case ValueKind::Int32:
      return "System.Int32";
    case ValueKind::Int64:
      return "System.Int64";
    case ValueKind::Single:
      return "System.Single";
    case ValueKind::Double:
      return "System.Double";
    case ValueKind::DateTime:
      return "System.DateTime";
    case ValueKind::String:
      return "System.String";
    case ValueKind::List:
      return "list";
    case ValueKind::Map:
      return "map";
    case ValueKind::Record:
      return "record";
  }
  return "?";
}

ClrType ClrType::ListOf(ClrType element) {
  ClrType t = Of(ValueKind::List);
  t.args.push_back(std::move(element));
  return t;
}

ClrType ClrType::MapOf(ClrType value) {
  ClrType t = Of(ValueKind::Map);
  t.args.push_back(std::move(value));
  return t;
}

ClrType ClrType::RecordNamed(std::string name, std::string assembly) {
  return {ValueKind::Record, std::move(name), std::move(assembly), {}};
}

// String and Null are not primitives here, while DateTime is.
bool ClrType::IsPrimitive() const {
  switch (kind) {
    case ValueKind::Boolean:
    case ValueKind::Int32:
    case ValueKind::Int64:
    case ValueKind::Single:
    case ValueKind::Double:
    case ValueKind::DateTime:
      return true;
    default:
      return false;
  }
}

bool ClrType::SameAs(const ClrType& o) const {
  if (kind != o.kind || name != o.name || args.size() != o.args.size()) return false;
  if (kind == ValueKind::Record &&
      TypeRegistry::SimpleAssemblyName(assembly) != TypeRegistry::SimpleAssemblyName(o.assembly)) {
    return false;
  }
  for (size_t i = 0; i < args.size(); ++i) {
    if (!args[i].SameAs(o.args[i])) return false;
  }
  return true;
}

std::string ClrType::FullName() const {
  switch (kind) {
    case ValueKind::Null:
      return "System.Object";
    case ValueKind::List:
      // The argument's name contains commas itself, so it gets its own inner brackets. at(0)
      // throws if a list or map type was built without its argument.
      return "System.Collections.Generic.List`1[[" + args.at(0).AssemblyQualifiedName() + "]]";
    case ValueKind::Map:
      return "System.Collections.Generic.Dictionary`2[[" +
             ClrType::Of(ValueKind::String).AssemblyQualifiedName() + "],[" +
             args.at(0).AssemblyQualifiedName() + "]]";
    case ValueKind::Record:
      return name;
    default:
      return ValueKindName(kind);
  }
}

std::string ClrType::AssemblyQualifiedName() const {
  return FullName() + ", " + (kind == ValueKind::Record ? assembly : std::string(kMscorlib));
}

// Counts 100 ns units since 1970 and adds the epoch's ticks: one second past it gives
// 621355968010000000. Anything finer than a tick is dropped.
DateTime DateTime::FromSystemClock(std::chrono::system_clock::time_point t) {
  using namespace std::chrono;
  const int64_t units =
      duration_cast<duration<int64_t, std::ratio<1, 10000000>>>(t.time_since_epoch()).count();
  return {kUnixEpochTicks + units, DateTimeKind::Utc};
}

// Works from ticks alone; kind plays no part. Ticks before 1970 give a negative duration.
std::chrono::system_clock::time_point DateTime::ToSystemClock() const {
  using namespace std::chrono;
  const duration<int64_t, std::ratio<1, 10000000>> units(ticks - kUnixEpochTicks);
  return system_clock::time_point(duration_cast<system_clock::duration>(units));
}

Record::Record() = default;
Record::Record(std::string typeName, std::string assembly)
    : typeName(std::move(typeName)), assembly(std::move(assembly)) {}
Record::Record(std::string typeName, std::string assembly, std::vector<RecordMember> members)
    : typeName(std::move(typeName)), assembly(std::move(assembly)), members(std::move(members)) {}
Record::Record(const Record&) = default;
Record::Record(Record&&) noexcept = default;
Record& Record::operator=(const Record&) = default;
Record& Record::operator=(Record&&) noexcept = default;
Record::~Record() = default;

// The declared element type counts, so two empty lists of different types are unequal.
bool List::operator==(const List& o) const {
  return element == o.element && items == o.items;
}
// Entries compare in order, so the same pairs inserted in another order make unequal maps.
bool Map::operator==(const Map& o) const {
  return value == o.value && entries == o.entries;
}
bool Record::operator==(const Record& o) const {
  return typeName == o.typeName && assembly == o.assembly && members == o.members;
}

// Null means no such member; a member that holds null still yields a pointer, to a Value whose
// IsNull is true. The pointer goes into members, so changing that vector can invalidate it.
const Value* Record::Find(std::string_view member) const {
  for (const auto& m : members) {
    if (m.name == member) return &m.value;
  }
  return nullptr;
}

ClrType Value::Type() const {
  // Kind is the variant's index, so each std::get below matches only while ValueKind and the
  // variant list their alternatives in the same order.
  switch (Kind()) {
    case ValueKind::List:
      // Takes the declared element type instead of inspecting the items, so an empty list keeps
      // its type.
      return ClrType::ListOf(std::get<List>(data_).element);
    case ValueKind::Map:
      return ClrType::MapOf(std::get<Map>(data_).value);
    case ValueKind::Record: {
      const auto& r = std::get<Record>(data_);
      return ClrType::RecordNamed(r.typeName, r.assembly);
    }
    default:
      return ClrType::Of(Kind());
  }
}

}  // namespace CorvellaGames::VaultyModule
