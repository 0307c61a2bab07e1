// Settings assets for consent tests: the given texts for their paths, the app's own assets
// (data/) for every other path (the storage passphrase among them).
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "framework/utilities/SettingsAssets.h"

namespace consenttest {

inline CorvellaGames::Kitsmith::Utilities::SettingsAssets::Reader AssetsWith(
    std::map<std::string, std::string> overrides) {
  return [overrides](std::string_view path) -> std::optional<std::string> {
    if (auto it = overrides.find(std::string(path)); it != overrides.end()) return it->second;
    std::ifstream in(std::string(SJ_SOURCE_DIR) + "/data/" + std::string(path) + ".json",
                     std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
}

}  // namespace consenttest
