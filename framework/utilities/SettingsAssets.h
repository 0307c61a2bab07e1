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

  // Logs on the error channel that the asset at path is there but cannot be used: 'Settings
  // asset "<path>" is invalid: <why>; <instead>.' Every reader of an asset reports damage so.
  // Path and why are escaped (they may carry bytes of the damaged text).
  static void ReportInvalid(std::string_view path, std::string_view why, std::string_view instead);

  // Replaces the reader; an empty one restores the resources. Returns the previous reader.
  static Reader SetReader(Reader reader);
};

}  // namespace CorvellaGames::Kitsmith::Utilities
