// Loads settings assets: LoadConfig<T>() reads the asset at "Config/" + T's name without
// namespace (e.g. "Config/LoggerConfig") and builds a T from it, through T::Deserialize(json)
// when T has one, else through nlohmann's from_json. No asset, text that is not JSON or a
// field of the wrong type gives null (the last two with an error line). Any thread.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Log.h"
#include "framework/utilities/SettingsAssets.h"
#include "framework/utilities/TypeName.h"

namespace CorvellaGames::Kitsmith {

class CGUtility {
 public:
  template <class T>
  static std::string ConfigPath() {
    return "Config/" + Utilities::TypeName<T>();
  }

  template <class T>
  static std::unique_ptr<T> LoadConfig() {
    const std::string path = ConfigPath<T>();
    auto text = Utilities::SettingsAssets::ReadText(path);
    if (!text) return nullptr;
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
      engine::Log::Error("Settings asset \"" + path + "\" is not valid JSON; it is ignored.");
      return nullptr;
    }
    try {
      auto asset = std::make_unique<T>();
      if constexpr (requires(T & t) { t.Deserialize(json); })
        asset->Deserialize(json);
      else
        json.get_to(*asset);
      return asset;
    } catch (const std::exception& e) {
      engine::Log::Error("Settings asset \"" + path + "\" is invalid: " + e.what());
      return nullptr;
    }
  }
};

}  // namespace CorvellaGames::Kitsmith
