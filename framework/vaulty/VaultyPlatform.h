// What stores need of the engine: its preferences (text under a key, and the explicit save to
// disk), the app's persistent data folder, a worker for stores opened off the main thread and
// the main thread's queue. One seam, so the back ends read the same on every platform.
// Thread-safe: each call may come from any thread.
#pragma once

#include <functional>
#include <string>

namespace CorvellaGames::VaultyModule {

class VaultyPlatform {
 public:
  static std::string GetPreference(const std::string& key);  // empty when absent
  static void SetPreference(const std::string& key, const std::string& value);
  static void SavePreferences();
  static std::string PersistentDataPath();
  static void RunOnWorker(std::function<void()> work);
  static void PostToMainThread(std::function<void()> work);
};

}  // namespace CorvellaGames::VaultyModule
