/*
 * Implements the parts of the boxed remote value and the field table that need no templates. A
 * RemoteValue's kind is its variant index, and the conversions switch on that kind before reading
 * the matching alternative. The kind names feed the message a field's write returns when it
 * refuses a value, while ReadJson fills the fields from an asset's JSON through each entry's
 * accessor.
 */
#include "framework/core/RemoteSetting.h"

#include <sstream>

namespace CorvellaGames::Kitsmith {

// Some names differ from the enumerators: Float gives "Single" and Text gives "String".
// RemoteFieldKindName uses the same words, so both types in a mismatch message read alike.
const char* RemoteValueKindName(RemoteValueKind kind) {
  switch (kind) {
    case RemoteValueKind::Null:
      return "Null";
    case RemoteValueKind::Bool:
      return "Boolean";
    case RemoteValueKind::Int32:
      return "Int32";
    case RemoteValueKind::Int64:
      return "Int64";
    case RemoteValueKind::Float:
      return "Single";
    case RemoteValueKind::Double:
      return "Double";
    case RemoteValueKind::Text:
      return "String";
    case RemoteValueKind::Enum:
      return "Enum";
  }
  return "Unknown";
}

const char* RemoteFieldKindName(RemoteFieldKind kind) {
  switch (kind) {
    case RemoteFieldKind::Bool:
      return "Boolean";
    case RemoteFieldKind::Int32:
      return "Int32";
    case RemoteFieldKind::Int64:
      return "Int64";
    case RemoteFieldKind::Float:
      return "Single";
    case RemoteFieldKind::Double:
      return "Double";
    case RemoteFieldKind::Text:
      return "String";
    case RemoteFieldKind::Enum:
      return "Enum";
    case RemoteFieldKind::Structure:
      return "Structure";
  }
  return "Unknown";
}

// Tries each integer alternative in turn, since TryGet never converts. An Int32 of 5 widens to 5,
// while Bool true and Double 5.0 give none.
std::optional<int64_t> RemoteValue::AnyInteger() const {
  if (auto v = TryGet<int32_t>()) return *v;
  if (auto v = TryGet<int64_t>()) return *v;
  if (auto v = TryGet<RemoteEnum>()) return v->value;
  return std::nullopt;
}

// The unchecked dereferences rely on RemoteValueKind listing its enumerators in the order of the
// variant's alternatives; reordering only one of them would dereference null.
std::string RemoteValue::ToString() const {
  switch (Kind()) {
    case RemoteValueKind::Null:
      return "null";
    case RemoteValueKind::Bool:
      return *TryGet<bool>() ? "true" : "false";
    case RemoteValueKind::Int32:
      return std::to_string(*TryGet<int32_t>());
    case RemoteValueKind::Int64:
      return std::to_string(*TryGet<int64_t>());
    case RemoteValueKind::Float:
    case RemoteValueKind::Double: {
      // The stream's default precision keeps six significant digits, so 1234567.0 prints as
      // 1.23457e+06. Use this text for display, not to restore a value.
      std::ostringstream out;
      if (auto f = TryGet<float>())
        out << *f;
      else
        out << *TryGet<double>();
      return out.str();
    }
    case RemoteValueKind::Text:
      return *TryGet<std::string>();
    case RemoteValueKind::Enum: {
      const RemoteEnum& e = *TryGet<RemoteEnum>();
      return e.typeName + "(" + std::to_string(e.value) + ")";
    }
  }
  return {};
}

nlohmann::json RemoteValue::ToJson() const {
  switch (Kind()) {
    case RemoteValueKind::Null:
      return nullptr;
    case RemoteValueKind::Bool:
      return *TryGet<bool>();
    case RemoteValueKind::Int32:
      return *TryGet<int32_t>();
    case RemoteValueKind::Int64:
      return *TryGet<int64_t>();
    // The JSON library stores floating-point numbers as double by default, so 0.1f becomes about
    // 0.100000001.
    case RemoteValueKind::Float:
      return *TryGet<float>();
    case RemoteValueKind::Double:
      return *TryGet<double>();
    case RemoteValueKind::Text:
      return *TryGet<std::string>();
    case RemoteValueKind::Enum:
      // The type name is dropped, so an enum and a plain integer of the same value give equal
      // JSON.
      return TryGet<RemoteEnum>()->value;
  }
  return nullptr;
}

namespace detail {

const char* PrimitiveTypeName(RemoteFieldKind kind) {
  return RemoteFieldKindName(kind);
}

// Example: a Text value offered to an Int32 field named Count ends in "Count (Int32) cannot take a
// value of type String".
std::string WrongKindMessage(const std::string& fieldName, const std::string& typeName,
                             const RemoteValue& value) {
  return "Specified cast is not valid: " + fieldName + " (" + typeName +
         ") cannot take a value of type " + RemoteValueKindName(value.Kind());
}

}  // namespace detail

void RemoteFieldTable::ReadJson(const nlohmann::json& asset) const {
  if (!asset.is_object()) return;
  for (const RemoteField& field : fields_) {
    // Looks up the field name, not the remote key. A member holding JSON null counts as present
    // and still goes to readJson.
    auto it = asset.find(field.fieldName);
    if (it == asset.end()) continue;
    // An exception here ends the loop: fields listed earlier keep their new values, later ones
    // stay untouched.
    field.readJson(*it);
  }
}

}  // namespace CorvellaGames::Kitsmith
