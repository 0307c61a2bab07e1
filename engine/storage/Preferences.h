// The player's key-value store of ints, floats and strings, kept in one JSON file
// ("preferences.json" in Application::PersistentDataPath unless UseFile says otherwise). Loaded
// on first use; written only by Save (and by the Engine at quit). Save is atomic: a new file is
// written, flushed to disk and renamed over the old one, so a crash mid-save keeps the last
// saved state. A damaged file loads as empty with a warning and is renamed aside, never
// overwritten; a single value that cannot be read as its type (an integer beyond 32 bits, a
// float beyond the float range) is dropped with a warning naming its key, and the rest loads.
// Thread-safe (one lock); callers keep game state on the main thread anyway.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
 public:
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, int value);
  // NaN and infinities have no stored form: refused with an error, the key keeps its value.
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes the store if it changed since the last load or save. Returns false on a write error
  // (logged; the old file stays).
  static bool Save();

  // Switches to another file; unsaved changes of the current one are dropped. The file is read
  // on the next access.
  static void UseFile(std::string path);
  static std::string FilePath();

  // Test hook: called during Save after half of the new file is written (to simulate a crash).
  static void SetSaveFaultHookForTests(std::function<void()> hook);
};

}  // namespace engine
