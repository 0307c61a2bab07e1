// The player's regulation area and consent answer: the vocabulary of every consent query,
// kept here so that the framework's bridges and the consent module (services/consent) share it.
#pragma once

namespace CorvellaGames::DataUsageConsent {

enum class Area { Safe = 0, EuropeEconomicArea = 1, California = 2 };
enum class UserResponse { Unknown = 0, Yes = 1, No = 2 };

constexpr const char* AreaName(Area area) {
  switch (area) {
    case Area::EuropeEconomicArea:
      return "EuropeEconomicArea";
    case Area::California:
      return "California";
    case Area::Safe:
      break;
  }
  return "Safe";
}

constexpr const char* UserResponseName(UserResponse response) {
  switch (response) {
    case UserResponse::Yes:
      return "Yes";
    case UserResponse::No:
      return "No";
    case UserResponse::Unknown:
      break;
  }
  return "Unknown";
}

}  // namespace CorvellaGames::DataUsageConsent
