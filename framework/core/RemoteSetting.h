// Remote-settable fields of settings assets. A settings asset lists its remote fields in a
// RemoteFieldTable, in declaration order, beside its JSON reader: one entry declares the
// field, its JSON name and its remote key, and the remote-settings module overwrites the field
// in place through the entry's accessors. RemoteValue is the boxed value that moves between
// fields, the cache and the providers; it keeps bool, int32, int64, float, double, text, null
// and an enumeration's value apart, and its getters are type-strict.
// Plain values; the tables hold references into assets, which live for the whole run. Fields
// are read and written on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/utilities/TypeName.h"

namespace CorvellaGames::Kitsmith {

enum class RemoteValueKind : uint8_t { Null, Bool, Int32, Int64, Float, Double, Text, Enum };
const char* RemoteValueKindName(RemoteValueKind kind);

// An enumeration object: its value and the enumeration's type name.
struct RemoteEnum {
  int64_t value = 0;
  std::string typeName;
  bool operator==(const RemoteEnum&) const = default;
};

class RemoteValue {
 public:
  RemoteValue() = default;  // null
  RemoteValue(std::nullptr_t) {}
  RemoteValue(bool v) : data_(v) {}
  RemoteValue(int32_t v) : data_(v) {}
  RemoteValue(int64_t v) : data_(v) {}
  RemoteValue(float v) : data_(v) {}
  RemoteValue(double v) : data_(v) {}
  RemoteValue(std::string v) : data_(std::move(v)) {}
  RemoteValue(const char* v) : data_(std::string(v)) {}
  RemoteValue(RemoteEnum v) : data_(std::move(v)) {}
  static RemoteValue Enum(int64_t value, std::string typeName) {
    return RemoteValue(RemoteEnum{value, std::move(typeName)});
  }

  RemoteValueKind Kind() const { return static_cast<RemoteValueKind>(data_.index()); }
  bool IsNull() const { return Kind() == RemoteValueKind::Null; }
  // The held value when it is exactly a T (no conversion between kinds), else null.
  template <class T>
  const T* TryGet() const {
    return std::get_if<T>(&data_);
  }
  // The held value when it is exactly a T, else none.
  template <class T>
  std::optional<T> Get() const {
    if (const T* v = TryGet<T>()) return *v;
    return std::nullopt;
  }
  // The integer of an Int32, Int64 or Enum value; none for the other kinds.
  std::optional<int64_t> AnyInteger() const;

  // Debug text: "null", "true", numbers as written, text as it is, "Type(3)" for an enum.
  std::string ToString() const;
  // The value as JSON (an enum as its integer).
  nlohmann::json ToJson() const;

  bool operator==(const RemoteValue&) const = default;

 private:
  std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, RemoteEnum>
      data_;
};

// The type of a remote field as the providers convert to it. Structure: a JSON-parsed record;
// providers read it as text.
enum class RemoteFieldKind : uint8_t { Bool, Int32, Int64, Float, Double, Text, Enum, Structure };
const char* RemoteFieldKindName(RemoteFieldKind kind);

struct RemoteFieldType {
  RemoteFieldKind kind = RemoteFieldKind::Text;
  std::string name;  // the field type's name, e.g. "Int32", "String", "AdFormat", "List<...>"
};

// How a remote value reaches the field: unchanged, or as JSON text parsed into its record.
enum class RemoteSettingParser : uint8_t { None = 0, JSON = 1 };

// One remote-settable field of an asset.
struct RemoteField {
  std::string key;        // the remote key; may be blank (the cache id is then asset + field)
  std::string fieldName;  // also the field's name in the asset's JSON
  RemoteFieldType type;
  bool useAsDefault = false;
  RemoteSettingParser parser = RemoteSettingParser::None;

  // The field's value in its own kind: an enum as Enum, a structure as its JSON text.
  std::function<RemoteValue()> read;
  // Writes a value of exactly the field's kind (Enum for an enum field; Text holding JSON for a
  // structure); anything else leaves the field and returns an error message.
  std::function<std::optional<std::string>(const RemoteValue&)> write;
  // Reads the field from the asset's JSON member; throws nlohmann::json::exception on a value
  // of the wrong type (the asset loader reports it).
  std::function<void(const nlohmann::json&)> readJson;
};

// Names an enumeration type for remote fields; specialise for a readable name.
template <class E>
std::string RemoteEnumName() {
  return Utilities::TypeName<E>();
}

namespace detail {
template <class T>
constexpr RemoteFieldKind PrimitiveKind() {
  if constexpr (std::is_same_v<T, bool>)
    return RemoteFieldKind::Bool;
  else if constexpr (std::is_same_v<T, int32_t>)
    return RemoteFieldKind::Int32;
  else if constexpr (std::is_same_v<T, int64_t>)
    return RemoteFieldKind::Int64;
  else if constexpr (std::is_same_v<T, float>)
    return RemoteFieldKind::Float;
  else if constexpr (std::is_same_v<T, double>)
    return RemoteFieldKind::Double;
  else if constexpr (std::is_same_v<T, std::string>)
    return RemoteFieldKind::Text;
  else if constexpr (std::is_enum_v<T>)
    return RemoteFieldKind::Enum;
  else
    return RemoteFieldKind::Structure;
}
const char* PrimitiveTypeName(RemoteFieldKind kind);
std::string WrongKindMessage(const std::string& fieldName, const std::string& typeName,
                             const RemoteValue& value);
}  // namespace detail

// The remote fields of one asset, in declaration order.
class RemoteFieldTable {
 public:
  // A bool, int32_t, int64_t, float, double, std::string or enumeration field, parser None.
  template <class T>
  RemoteFieldTable& Add(std::string key, std::string fieldName, T& field,
                        bool useAsDefault = false) {
    constexpr RemoteFieldKind kind = detail::PrimitiveKind<T>();
    static_assert(kind != RemoteFieldKind::Structure, "use AddJson for a structured field");
    RemoteField f;
    f.key = std::move(key);
    f.fieldName = std::move(fieldName);
    f.type.kind = kind;
    if constexpr (std::is_enum_v<T>)
      f.type.name = RemoteEnumName<T>();
    else
      f.type.name = detail::PrimitiveTypeName(kind);
    f.useAsDefault = useAsDefault;
    T* target = &field;
    f.read = [target]() -> RemoteValue {
      if constexpr (std::is_enum_v<T>)
        return RemoteValue::Enum(static_cast<int64_t>(*target), RemoteEnumName<T>());
      else
        return RemoteValue(*target);
    };
    f.write = [target, name = f.fieldName,
               typeName = f.type.name](const RemoteValue& v) -> std::optional<std::string> {
      if constexpr (std::is_enum_v<T>) {
        const RemoteEnum* e = v.TryGet<RemoteEnum>();
        if (!e) return detail::WrongKindMessage(name, typeName, v);
        *target = static_cast<T>(e->value);
      } else {
        const T* value = v.TryGet<T>();
        if (!value) return detail::WrongKindMessage(name, typeName, v);
        *target = *value;
      }
      return std::nullopt;
    };
    f.readJson = [target](const nlohmann::json& json) {
      if constexpr (std::is_enum_v<T>)
        *target = static_cast<T>(json.get<std::underlying_type_t<T>>());
      else
        *target = json.get<T>();
    };
    fields_.push_back(std::move(f));
    return *this;
  }

  // A structured field read and written as JSON (parser JSON); T has nlohmann's to_json and
  // from_json. An enumeration marked JSON still stores its integer (see the module).
  template <class T>
  RemoteFieldTable& AddJson(std::string key, std::string fieldName, T& field,
                            bool useAsDefault = false, std::string typeName = {}) {
    RemoteField f;
    f.key = std::move(key);
    f.fieldName = std::move(fieldName);
    f.type.kind = RemoteFieldKind::Structure;
    f.type.name = typeName.empty() ? Utilities::TypeName<T>() : std::move(typeName);
    f.useAsDefault = useAsDefault;
    f.parser = RemoteSettingParser::JSON;
    T* target = &field;
    f.read = [target]() -> RemoteValue { return RemoteValue(nlohmann::json(*target).dump()); };
    f.write = [target, name = f.fieldName,
               typeName = f.type.name](const RemoteValue& v) -> std::optional<std::string> {
      const std::string* text = v.TryGet<std::string>();
      if (!text) return detail::WrongKindMessage(name, typeName, v);
      try {
        T parsed = nlohmann::json::parse(*text).get<T>();
        *target = std::move(parsed);
      } catch (const std::exception& e) {
        return std::string(e.what());
      }
      return std::nullopt;
    };
    f.readJson = [target](const nlohmann::json& json) { *target = json.get<T>(); };
    fields_.push_back(std::move(f));
    return *this;
  }

  // Reads every listed field that the asset's JSON names (by field name); absent ones keep
  // their values. Throws nlohmann::json::exception on a member of the wrong type.
  void ReadJson(const nlohmann::json& asset) const;

  const std::vector<RemoteField>& Fields() const { return fields_; }
  std::vector<RemoteField>& Fields() { return fields_; }
  size_t Size() const { return fields_.size(); }

 private:
  std::vector<RemoteField> fields_;
};

// A settings asset with remote-settable fields. The table is built once per asset object and
// refers to its fields; the asset must outlive every user of the table (assets live for the
// run).
class IRemoteSettingsAsset {
 public:
  virtual ~IRemoteSettingsAsset() = default;
  // The asset's object name (its type name for assets loaded from "Config/").
  virtual std::string RemoteAssetName() const = 0;
  virtual RemoteFieldTable& RemoteFields() = 0;
};

}  // namespace CorvellaGames::Kitsmith
