/*
 * Keeps the preferences in one process-wide map behind a mutex and moves them between that map and
 * a JSON file. Access to a value takes the lock and loads the file if that has not happened yet.
 * Changes touch only the map and set a dirty flag, which tells Save whether to write. The file
 * groups values into three sections by type, while the map holds one value of one type per key.
 * Functions ending in Locked expect the caller to hold the mutex.
 */
#include "engine/storage/Preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <variant>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/app/Application.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Value = std::variant<int, float, std::string>;

struct Store {
  std::mutex mutex;
  std::optional<std::string> path;  // absent: the default file
  // Set even when the file turns out missing or damaged, so it is read once and not again until
  // UseFile clears this.
  bool loaded = false;
  bool dirty = false;
  std::map<std::string, Value, std::less<>> values;
  std::function<void()> faultHook;
};

// Allocated once and never freed, so it stays usable while other static objects are destroyed at
// exit.
Store& S() {
  static Store* s = new Store();
  return *s;
}

// The default path is fixed at its first use; later calls return the stored one until UseFile
// replaces it.
std::string PathLocked(Store& s) {
  if (!s.path) s.path = Application::PersistentDataPath() + "/preferences.json";
  return *s.path;
}

void KeepAside(const std::string& path, const std::string& why) {
  auto stamp = std::chrono::system_clock::now().time_since_epoch() / std::chrono::seconds(1);
  std::string aside = path + ".damaged-" + std::to_string(stamp);
  std::error_code ec;
  fs::rename(path, aside, ec);
  Log::Warning("Preferences file " + path + " is damaged (" + why +
               "); starting empty. The damaged file was kept as " + aside + ".");
}

// Why a stored value cannot be read as its section's type, or none when it can.
std::optional<std::string> ValueProblem(char section, const nlohmann::json& v) {
  if (section == 'i') {
    if (!v.is_number_integer()) return "not an integer";
    // The parser stores non-negative integers as unsigned, and these are compared as uint64_t
    // because a huge one would turn negative as int64_t. 3000000000 exceeds 2147483647 and is
    // refused.
    if (v.is_number_unsigned() ? v.get<uint64_t>() > uint64_t{INT32_MAX}
                               : (v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX)) {
      return "out of the 32-bit range";
    }
    return std::nullopt;
  }
  if (section == 'f') {
    // Integers pass too, so a plain 1 in the floats section loads as 1.0.
    if (!v.is_number()) return "not a number";
    const double d = v.get<double>();
    // Checked as double before the cast to float, since converting an out-of-range double is
    // undefined: 1e39 is finite here but above FLT_MAX, about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > double{FLT_MAX}) return "out of the float range";
    return std::nullopt;
  }
  if (!v.is_string()) return "not a text";
  return std::nullopt;
}

void LoadLocked(Store& s) {
  if (s.loaded) return;
  s.loaded = true;
  s.dirty = false;
  s.values.clear();
  std::string path = PathLocked(s);
  std::ifstream in(path, std::ios::binary);
  if (!in) return;  // no file yet: empty
  std::stringstream buffer;
  buffer << in.rdbuf();
  in.close();
  nlohmann::json doc = nlohmann::json::parse(buffer.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    KeepAside(path, doc.is_discarded() ? "not valid JSON" : "not a JSON object");
    return;
  }
  // A key present in several sections ends with the value of the last one read, so strings win
  // over floats and floats over ints.
  for (const char* section : {"ints", "floats", "strings"}) {
    if (!doc.contains(section)) continue;
    const nlohmann::json& values = doc.at(section);
    if (!values.is_object()) {
      // Drops what earlier sections already loaded, so a file that is set aside contributes
      // nothing.
      s.values.clear();
      KeepAside(path, std::string(section) + " is not an object");
      return;
    }
    for (auto& [key, v] : values.items()) {
      // One unreadable value costs its own key only; the rest of the file loads.
      if (auto why = ValueProblem(section[0], v)) {
        Log::Warning("Preferences file " + path + ": dropped \"" + Log::Escape(key) + "\" in " +
                     section + " (" + *why + ").");
        continue;
      }
      if (section[0] == 'i')
        s.values[key] = static_cast<int>(v.get<int64_t>());
      else if (section[0] == 'f')
        s.values[key] = static_cast<float>(v.get<double>());
      else
        s.values[key] = v.get<std::string>();
    }
  }
}

// Returns the value only when its stored type is exactly T; nothing is converted, so GetFloat on a
// key set with SetInt gives the fallback. The result is a copy and outlives the lock.
template <class T>
T Get(std::string_view key, T fallback) {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  auto it = s.values.find(key);
  if (it == s.values.end()) return fallback;
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return fallback;  // stored with another type
}

void Set(std::string_view key, Value v) {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  auto it = s.values.find(key);
  // Variants compare their type first, so int 1 and float 1 differ and the new value is stored. An
  // equal value leaves dirty as it was, which can spare a write.
  if (it != s.values.end() && it->second == v) return;
  s.values.insert_or_assign(std::string(key), std::move(v));
  s.dirty = true;
}

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

int Preferences::GetInt(std::string_view key, int d) {
  return Get<int>(key, d);
}
float Preferences::GetFloat(std::string_view key, float d) {
  return Get<float>(key, d);
}
std::string Preferences::GetString(std::string_view key, std::string_view d) {
  return Get<std::string>(key, std::string(d));
}
void Preferences::SetInt(std::string_view key, int value) {
  SJ_MAIN_THREAD_ONLY("Preferences::SetInt");
  Set(key, value);
}
void Preferences::SetFloat(std::string_view key, float value) {
  SJ_MAIN_THREAD_ONLY("Preferences::SetFloat");
  if (!std::isfinite(value)) {
    // JSON has no such number; refused so that every stored float reads back.
    Log::Error("Preferences: float \"" + Log::Escape(key) + "\" not stored: " +
               (std::isnan(value) ? "NaN" : "infinite") + " is not a storable value.");
    return;
  }
  Set(key, value);
}
void Preferences::SetString(std::string_view key, std::string_view value) {
  SJ_MAIN_THREAD_ONLY("Preferences::SetString");
  Set(key, std::string(value));
}

// True for any stored type, so GetInt may still return its default for a key that exists as a
// string.
bool Preferences::HasKey(std::string_view key) {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  return s.values.find(key) != s.values.end();
}

void Preferences::DeleteKey(std::string_view key) {
  SJ_MAIN_THREAD_ONLY("Preferences::DeleteKey");
  Store& s = S();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.values.erase(it);
  s.dirty = true;
}

void Preferences::DeleteAll() {
  SJ_MAIN_THREAD_ONLY("Preferences::DeleteAll");
  Store& s = S();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  if (s.values.empty()) return;
  s.values.clear();
  s.dirty = true;
}

bool Preferences::Save() {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  // Before the first load the map is empty because nothing was read, and writing it then would
  // replace the file with an empty store.
  if (!s.loaded || !s.dirty) return true;
  nlohmann::json doc = {{"ints", nlohmann::json::object()},
                        {"floats", nlohmann::json::object()},
                        {"strings", nlohmann::json::object()}};
  for (const auto& [key, v] : s.values) {
    if (auto* i = std::get_if<int>(&v)) doc["ints"][key] = *i;
    if (auto* f = std::get_if<float>(&v)) doc["floats"][key] = *f;
    if (auto* t = std::get_if<std::string>(&v)) doc["strings"][key] = *t;
  }
  // Bytes that are not UTF-8 are written as U+FFFD rather than failing the whole save.
  std::string text = doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
  text += '\n';
  std::string path = PathLocked(s);
  std::error_code ec;
  fs::create_directories(fs::path(path).parent_path(), ec);
  std::string temp = path + ".new";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    Log::Error("Preferences could not be saved: cannot create " + temp + ": " +
               std::strerror(errno));
    return false;
  }
  size_t half = text.size() / 2;
  bool ok = WriteAll(fd, text.data(), half);
  // The hook runs with the mutex held, so it must not call back into Preferences.
  if (ok && s.faultHook) s.faultHook();
  ok = ok && WriteAll(fd, text.data() + half, text.size() - half) && ::fsync(fd) == 0;
  // close stands first in the expression so that the descriptor is released even after a failed
  // write.
  ok = (::close(fd) == 0) && ok;
  // The short circuit matters: rename runs only when the whole text was written, flushed and
  // closed, so a partial file never replaces the old one.
  if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
    Log::Error("Preferences could not be saved to " + path + ": " + std::strerror(errno));
    ::unlink(temp.c_str());
    return false;
  }
  // Make the rename itself durable.
  int dir = ::open(fs::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  // Cleared only after the rename, so a failed save stays dirty and the next Save tries again.
  s.dirty = false;
  return true;
}

void Preferences::UseFile(std::string path) {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  s.path = std::move(path);
  s.loaded = false;
  s.dirty = false;
  s.values.clear();
}

std::string Preferences::FilePath() {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  return PathLocked(s);
}

void Preferences::SetSaveFaultHookForTests(std::function<void()> hook) {
  Store& s = S();
  std::lock_guard lock(s.mutex);
  s.faultHook = std::move(hook);
}

}  // namespace engine
