#include "framework/utilities/AppFacts.h"

namespace CorvellaGames::Kitsmith::Utilities {

std::string AppFacts::ApplicationIdentifier() {
  return "com.corvellagames.souljudge";
}

}  // namespace CorvellaGames::Kitsmith::Utilities
