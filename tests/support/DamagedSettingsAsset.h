// Test helper for the SDK's settings assets: while it lives, the asset at `path` reads as
// `text` and every other asset is absent; the previous reader comes back when it goes.
// Header-only, for test binaries that link the framework.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/utilities/SettingsAssets.h"

namespace sjtest {

class DamagedSettingsAsset {
 public:
  using SettingsAssets = CorvellaGames::Kitsmith::Utilities::SettingsAssets;

  DamagedSettingsAsset(std::string path, std::string text)
      : previous_(
            SettingsAssets::SetReader([path = std::move(path), text = std::move(text)](
                                          std::string_view asked) -> std::optional<std::string> {
              if (asked == path) return text;
              return std::nullopt;
            })) {}
  ~DamagedSettingsAsset() { SettingsAssets::SetReader(previous_); }
  DamagedSettingsAsset(const DamagedSettingsAsset&) = delete;
  DamagedSettingsAsset& operator=(const DamagedSettingsAsset&) = delete;

 private:
  SettingsAssets::Reader previous_;
};

}  // namespace sjtest
