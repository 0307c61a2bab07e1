// Where the SDK reads its settings assets: "Config/LoggerConfig" is the text of the app's
// resource Config/LoggerConfig (data/Config/LoggerConfig.json, through engine::Resources).
// Tests may put a reader of their own in front (an in-memory set of assets). Thread-safe.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace CorvellaGames::Kitsmith::Utilities {

class SettingsAssets {
 public:
  using Reader = std::function<std::optional<std::string>(std::string_view path)>;

  // The asset's text, or none when there is no such asset.
  static std::optional<std::string> ReadText(std::string_view path);

  // Replaces the reader; an empty one restores the resources. Returns the previous reader.
  static Reader SetReader(Reader reader);
};

}  // namespace CorvellaGames::Kitsmith::Utilities
