/*
 * Asks the device once for its reported network state, so true does not prove that a server
 * answers.
 */
#include "game/screens/GeneralUtility.h"

#include "engine/Log.h"
#include "engine/app/Application.h"

namespace CustomUtility {

bool GeneralUtility::CheckInternetConnection() {
  if (engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable) {
    engine::Log::Plain("Error. Check internet connection!");
    return false;
  }
  return true;
}

}  // namespace CustomUtility
