// The ad format texts that a mediation service writes into AdDTO::Format, one per unit kind.
// Analytics derives event names from their lower-case forms (e.g. "rewarded_loaded").
#pragma once

namespace CorvellaGames::AdlumenModule::AdFormat {

inline constexpr const char* Banner = "BANNER";
inline constexpr const char* Mrec = "MREC";
inline constexpr const char* Interstitial = "INTER";
inline constexpr const char* RewardedVideo = "REWARDED";
inline constexpr const char* AppOpen = "APPOPEN";

}  // namespace CorvellaGames::AdlumenModule::AdFormat
