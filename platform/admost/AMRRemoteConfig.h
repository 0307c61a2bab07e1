// Stand-in for the Admost SDK's remote configuration getters: getBoolean, getLong, getDouble and
// getString, each with the key, a default of its kind and a flag. Each returns the default
// while the SDK is not started (AMRSDK) or the key is not applicable. The values come from the
// settings, or from the JSON object in "admost-remote-config.json" in the save folder when the
// settings hold none. Can be told to treat every key as not applicable. Records every call.
// Thread-safe; answers synchronously, as the SDK's getters do.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::admost {

struct AMRRemoteConfigSettings {
  std::optional<nlohmann::json> values;  // an object of key to value; none: read the file
  std::string valuesFile = "admost-remote-config.json";
  bool notApplicable = false;  // every key answers its default
};

class AMRRemoteConfig {
 public:
  static bool getBoolean(const std::string& key, bool defaultValue, bool flag);
  static int64_t getLong(const std::string& key, int64_t defaultValue, bool flag);
  static double getDouble(const std::string& key, double defaultValue, bool flag);
  static std::string getString(const std::string& key, const std::string& defaultValue, bool flag);

  static AMRRemoteConfigSettings Settings();
  static void SetSettings(const AMRRemoteConfigSettings& settings);
  // Every call, in order: "getLong(key)", ...
  static std::vector<std::string> Calls();
  static void Reset();
};

}  // namespace platform::admost
