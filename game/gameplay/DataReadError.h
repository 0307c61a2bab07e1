// Reading the game's JSON level data: a record's keys map onto its fields, absent keys leave
// the field's default, and a value of the wrong type raises a DataReadError that names the key
// path (for example "questions[2].questionText"). The loaders catch it and add the file name.
// Any thread; no state.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class DataReadError : public std::runtime_error {
 public:
  DataReadError(std::string path, const std::string& problem)
      : std::runtime_error(path.empty() ? problem : path + ": " + problem),
        path_(std::move(path)),
        problem_(problem) {}
  const std::string& Path() const { return path_; }        // key path, may be empty
  const std::string& Problem() const { return problem_; }  // what is wrong there

 private:
  std::string path_;
  std::string problem_;
};

namespace level_json {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// Throws a DataReadError unless `json` is an object (the records' top level and elements).
void ExpectObject(const nlohmann::json& json);

template <class T>
void ReadValue(const nlohmann::json& json, T& out);

// Reads `object[key]` into `out` when the key is present and not null.
template <class T>
void ReadField(const nlohmann::json& object, std::string_view key, T& out) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return;
  try {
    ReadValue(*it, out);
  } catch (const DataReadError& e) {
    std::string inner = e.Path();
    std::string path(key);
    if (!inner.empty()) path += (inner.front() == '[' ? "" : ".") + inner;
    throw DataReadError(path, e.Problem());
  }
}

template <class T>
void ReadValue(const nlohmann::json& json, T& out) {
  if constexpr (IsVector<T>::value) {
    if (!json.is_array())
      throw DataReadError("", std::string("expected an array, found ") + json.type_name());
    out.clear();
    out.reserve(json.size());
    for (size_t i = 0; i < json.size(); ++i) {
      typename T::value_type element{};
      try {
        ReadValue(json[i], element);
      } catch (const DataReadError& e) {
        std::string path = "[" + std::to_string(i) + "]";
        if (!e.Path().empty()) path += (e.Path().front() == '[' ? "" : ".") + e.Path();
        throw DataReadError(path, e.Problem());
      }
      out.push_back(std::move(element));
    }
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!json.is_boolean())
      throw DataReadError("", std::string("expected true or false, found ") + json.type_name());
    out = json.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    if (!json.is_number_integer())
      throw DataReadError("", std::string("expected a whole number, found ") + json.type_name());
    out = json.get<T>();
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!json.is_number())
      throw DataReadError("", std::string("expected a number, found ") + json.type_name());
    out = json.get<T>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!json.is_string())
      throw DataReadError("", std::string("expected a string, found ") + json.type_name());
    out = json.get<std::string>();
  } else {
    ExpectObject(json);
    ReadRecord(json, out);  // the record's own reader, found by argument-dependent lookup
  }
}

// Parses `text` as JSON and reads it as T; a DataReadError says what failed.
template <class T>
T ParseRecord(std::string_view text) {
  nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) throw DataReadError("", "is not valid JSON");
  T record{};
  ReadValue(json, record);
  return record;
}

}  // namespace level_json
