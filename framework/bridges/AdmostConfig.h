// Settings asset of the Admost SDK's start ("Config/AdmostConfig"): the app ids and switches.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace CorvellaGames::Kitsmith {

struct AdmostConfig {
  std::string IosAppId;
  std::string AndroidAppId;
  bool IsHuaweiApp = false;
  bool IsApiHttps = true;

  void Deserialize(const nlohmann::json& json);
};

}  // namespace CorvellaGames::Kitsmith
