/*
 * Maps the app's focus and pause callbacks onto one observable flag. Losing focus or pausing asks
 * the getter, so a getter that returns false keeps the flag false; gaining focus or resuming
 * clears the flag without asking.
 */
#include "framework/managers/PauseStateManager.h"

#include <stdexcept>

namespace CorvellaGames::Kitsmith::Managers {

Utilities::Subject<bool>& PauseStateManager::Paused() {
  static auto* paused = new Utilities::Subject<bool>(false);
  return *paused;
}

void PauseStateManager::SetExternalPauseStateGetter(std::function<bool()> getter) {
  // Refused here because the callbacks call the getter unchecked, and an empty std::function would
  // throw there.
  if (!getter)
    throw std::invalid_argument(
        "You cannot set a null external pause state getter (Parameter "
        "'externalPauseStateGetter')");
  externalPauseStateGetter = std::move(getter);
}

void PauseStateManager::Inject() {
  if (auto* manager = Instance()) manager->SetExternalPauseStateGetter([] { return true; });
}

void PauseStateManager::OnApplicationFocus(bool hasFocus) {
  Paused().SetValue(hasFocus ? false : externalPauseStateGetter());
}

void PauseStateManager::OnApplicationPause(bool paused) {
  Paused().SetValue(paused ? externalPauseStateGetter() : false);
}

}  // namespace CorvellaGames::Kitsmith::Managers
