// Typed access to store values: Codec<T> converts a C++ value to the stored Value and back,
// for bool, int32_t, int64_t, float, double, DateTime, std::string, Value itself,
// std::vector<T> (a .NET List`1), std::map<std::string, T> (a Dictionary`2 keyed by text) and
// the serializable records of modules. A module describes a record once with RecordType:
//
//   struct InventoryEntry {
//     std::string itemId;
//     int32_t quantity = 0;
//     static const RecordType<InventoryEntry>& VaultyType() {
//       static const RecordType<InventoryEntry> type =
//           RecordType<InventoryEntry>("CorvellaGames.HoardlyModule.InventoryEntry", kAssembly)
//               .Member("itemId", &InventoryEntry::itemId)
//               .Member("quantity", &InventoryEntry::quantity);
//       return type;
//     }
//   };
//
// Describing the type registers it with TypeRegistry, so call Vaulty::RegisterType<T>() (or
// VaultyType()) before opening a store that holds it. Descriptions are immutable once built.
#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/vaulty/TypeRegistry.h"
#include "framework/vaulty/Value.h"

namespace CorvellaGames::VaultyModule {

template <class T>
class RecordType;

template <class T>
concept VaultyRecordType = requires {
  { T::VaultyType() } -> std::same_as<const RecordType<T>&>;
};

// Types without a specialization have no codec (and no members), so the store's typed
// operations do not take them.
template <class T>
struct Codec {};

template <class T>
concept Encodable = requires(const T& t, const Value& v, T& out) {
  { Codec<T>::Type() } -> std::same_as<ClrType>;
  { Codec<T>::ToValue(t) } -> std::same_as<Value>;
  { Codec<T>::FromValue(v, out) } -> std::same_as<bool>;
};

template <class T, ValueKind K>
struct PrimitiveCodec {
  static ClrType Type() { return ClrType::Of(K); }
  static Value ToValue(const T& v) { return Value(v); }
  static bool FromValue(const Value& v, T& out) {
    const T* p = v.TryAs<T>();
    if (!p) return false;
    out = *p;
    return true;
  }
};

template <>
struct Codec<bool> : PrimitiveCodec<bool, ValueKind::Boolean> {};
template <>
struct Codec<int32_t> : PrimitiveCodec<int32_t, ValueKind::Int32> {};
template <>
struct Codec<int64_t> : PrimitiveCodec<int64_t, ValueKind::Int64> {};
template <>
struct Codec<float> : PrimitiveCodec<float, ValueKind::Single> {};
template <>
struct Codec<double> : PrimitiveCodec<double, ValueKind::Double> {};
template <>
struct Codec<DateTime> : PrimitiveCodec<DateTime, ValueKind::DateTime> {};

// A stored null reads as an empty text (.NET would give a null string).
template <>
struct Codec<std::string> {
  static ClrType Type() { return ClrType::Of(ValueKind::String); }
  static Value ToValue(const std::string& v) { return Value(v); }
  static bool FromValue(const Value& v, std::string& out) {
    if (v.IsNull()) {
      out.clear();
      return true;
    }
    const std::string* p = v.TryAs<std::string>();
    if (!p) return false;
    out = *p;
    return true;
  }
};

// Any value, as a slot of type System.Object.
template <>
struct Codec<Value> {
  static ClrType Type() { return ClrType::Object(); }
  static Value ToValue(const Value& v) { return v; }
  static bool FromValue(const Value& v, Value& out) {
    out = v;
    return true;
  }
};

// A stored null reads as an empty list.
template <class E>
struct Codec<std::vector<E>> {
  static ClrType Type() { return ClrType::ListOf(Codec<E>::Type()); }
  static Value ToValue(const std::vector<E>& v) {
    List list{Codec<E>::Type(), {}};
    list.items.reserve(v.size());
    for (const E& e : v) list.items.push_back(Codec<E>::ToValue(e));
    return Value(std::move(list));
  }
  static bool FromValue(const Value& v, std::vector<E>& out) {
    out.clear();
    if (v.IsNull()) return true;
    const List* list = v.TryAs<List>();
    if (!list || !list->element.SameAs(Codec<E>::Type())) return false;
    out.resize(list->items.size());
    for (size_t i = 0; i < out.size(); ++i) {
      if (!Codec<E>::FromValue(list->items[i], out[i])) return false;
    }
    return true;
  }
};

// A stored null reads as an empty map.
template <class E>
struct Codec<std::map<std::string, E>> {
  static ClrType Type() { return ClrType::MapOf(Codec<E>::Type()); }
  static Value ToValue(const std::map<std::string, E>& v) {
    Map map{Codec<E>::Type(), {}};
    map.entries.reserve(v.size());
    for (const auto& [k, e] : v) map.entries.emplace_back(k, Codec<E>::ToValue(e));
    return Value(std::move(map));
  }
  static bool FromValue(const Value& v, std::map<std::string, E>& out) {
    out.clear();
    if (v.IsNull()) return true;
    const Map* map = v.TryAs<Map>();
    if (!map || !map->value.SameAs(Codec<E>::Type())) return false;
    for (const auto& [k, e] : map->entries) {
      if (!Codec<E>::FromValue(e, out[k])) return false;
    }
    return true;
  }
};

// A record type's description: its .NET full name, assembly and members in declaration order.
template <class T>
class RecordType {
 public:
  RecordType(std::string typeName, std::string assembly)
      : typeName_(std::move(typeName)), assembly_(std::move(assembly)) {
    TypeRegistry::Register(typeName_, assembly_);
  }

  template <class M>
  RecordType&& Member(std::string name, M T::*field) && {
    members_.push_back(
        {std::move(name), Codec<M>::Type(),
         [field](const T& t) { return Codec<M>::ToValue(t.*field); },
         [field](const Value& v, T& t) { return Codec<M>::FromValue(v, t.*field); }});
    return std::move(*this);
  }

  ClrType Type() const { return ClrType::RecordNamed(typeName_, assembly_); }

  Value ToValue(const T& t) const {
    Record r{typeName_, assembly_, {}};
    r.members.reserve(members_.size());
    for (const auto& m : members_) r.members.push_back({m.name, m.type, m.get(t)});
    return Value(std::move(r));
  }

  // Members absent from the stored record keep their defaults; extra stored members are
  // ignored, so a record type may gain members between versions.
  bool FromValue(const Value& v, T& out) const {
    const Record* r = v.TryAs<Record>();
    if (!r || r->typeName != typeName_ ||
        TypeRegistry::SimpleAssemblyName(r->assembly) !=
            TypeRegistry::SimpleAssemblyName(assembly_)) {
      return false;
    }
    for (const auto& m : members_) {
      if (const Value* stored = r->Find(m.name)) {
        if (!m.set(*stored, out)) return false;
      }
    }
    return true;
  }

 private:
  struct MemberInfo {
    std::string name;
    ClrType type;
    std::function<Value(const T&)> get;
    std::function<bool(const Value&, T&)> set;
  };
  std::string typeName_;
  std::string assembly_;
  std::vector<MemberInfo> members_;
};

// A stored null reads as a default-constructed record.
template <VaultyRecordType T>
struct Codec<T> {
  static ClrType Type() { return T::VaultyType().Type(); }
  static Value ToValue(const T& v) { return T::VaultyType().ToValue(v); }
  static bool FromValue(const Value& v, T& out) {
    if (v.IsNull()) {
      out = T{};
      return true;
    }
    return T::VaultyType().FromValue(v, out);
  }
};

}  // namespace CorvellaGames::VaultyModule
