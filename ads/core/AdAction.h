// What happened to an ad (reported to analytics as "ad_" + the member name in lower case) and
// which operation an ad error belongs to (its member name is sent as text). Plain values,
// usable from any thread.
#pragma once

#include <cstdint>
#include <string>

namespace CorvellaGames::AdlumenModule {

enum class AdAction : int32_t {
  Unknown = 0,
  Loaded = 1,
  Shown = 2,
  Watched = 3,
  Aborted = 4,
  Clicked = 5,
  Requested = 6,
};

enum class AdOpError : int32_t {
  Unspecified = 0,
  Load = 1,
  Display = 2,
  RevenueDuplicate = 3,
};

const char* ToString(AdAction action);  // "Watched", ...
const char* ToString(AdOpError op);     // "Display", ...
// The analytics event name of an action: "ad_watched", "ad_shown", ...
std::string AnalyticsEventName(AdAction action);

}  // namespace CorvellaGames::AdlumenModule
