// The observable paused flag: Paused is true while the app is in the background or has lost
// focus (as the external getter decides), false otherwise; its subscribers hear only changes,
// so losing focus and then pausing tells them once. Main thread.
#pragma once

#include <functional>

#include "framework/core/SingletonBehaviour.h"
#include "framework/utilities/Subject.h"

namespace CorvellaGames::Kitsmith::Managers {

class PauseStateManager : public SingletonBehaviour<PauseStateManager> {
 public:
  static Utilities::Subject<bool>& Paused();

  // Replaces the getter asked on focus loss and pause; a null getter throws
  // std::invalid_argument (misuse).
  void SetExternalPauseStateGetter(std::function<bool()> externalPauseStateGetter);

  // Start-up hook (after the first scene): makes the object, getter "always paused".
  static void Inject();

 protected:
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;

 private:
  std::function<bool()> externalPauseStateGetter = [] { return true; };
};

}  // namespace CorvellaGames::Kitsmith::Managers
