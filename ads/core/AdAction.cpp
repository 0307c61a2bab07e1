/*
 * Maps the two ad enums to fixed texts and builds analytics event names from the action texts, so
 * changing a returned text also renames its event.
 */
#include "ads/core/AdAction.h"

#include <cctype>

namespace CorvellaGames::AdlumenModule {

const char* ToString(AdAction action) {
  switch (action) {
    case AdAction::Unknown:
      return "Unknown";
    case AdAction::Loaded:
      return "Loaded";
    case AdAction::Shown:
      return "Shown";
    case AdAction::Watched:
      return "Watched";
    case AdAction::Aborted:
      return "Aborted";
    case AdAction::Clicked:
      return "Clicked";
    case AdAction::Requested:
      return "Requested";
  }
  // Reached only by a number outside the enum, such as a cast integer.
  return "Unknown";
}

const char* ToString(AdOpError op) {
  switch (op) {
    case AdOpError::Unspecified:
      return "Unspecified";
    case AdOpError::Load:
      return "Load";
    case AdOpError::Display:
      return "Display";
    case AdOpError::RevenueDuplicate:
      return "RevenueDuplicate";
  }
  return "Unspecified";
}

// Watched gives "Watched", which is lowered and appended to make "ad_watched".
std::string AnalyticsEventName(AdAction action) {
  std::string name = "ad_";
  // The unsigned char cast is needed because tolower is undefined for negative char values.
  for (const char* c = ToString(action); *c; ++c)
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  return name;
}

}  // namespace CorvellaGames::AdlumenModule
