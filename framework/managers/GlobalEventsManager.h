// The global Save event and the back key. Save is raised on every change of
// PauseStateManager::Paused and once more at quit; subscribers save their stores. When the
// back key goes down, OnSystemBackButtonClickedOnAndroid is raised with ActiveUI (the screen
// that holds the back key); when no screen claimed it, with the screen on top (the last-drawn
// canvas), or else the active scene's name. The object is "Global Events Manager", made by Inject
// before the first scene. Main thread; subscribing is safe from any thread.
#pragma once

#include <optional>
#include <string>

#include "framework/core/SingletonBehaviour.h"
#include "framework/utilities/CallbackList.h"
#include "framework/utilities/GameEvent.h"

namespace CorvellaGames::Kitsmith::Managers {

class GlobalEventsManager : public SingletonBehaviour<GlobalEventsManager> {
 public:
  static constexpr const char* ObjectName = "Global Events Manager";

  static Utilities::GameEvent& Save();
  static Utilities::CallbackList<std::optional<std::string>>& OnSystemBackButtonClickedOnAndroid();

  // The name handed to the back-key callbacks; none means no screen holds it.
  static std::optional<std::string> ActiveUI();
  // The name the back key goes to now: ActiveUI, else the top screen, else the active scene;
  // none when there is none of them.
  static std::optional<std::string> BackKeyTarget();
  static void SetActiveUI(std::optional<std::string> name);

  // Start-up hook (before the first scene): makes the object and keeps it across scenes.
  static void Inject();

  bool IsBackButtonPressed() const { return _isBackButtonPressed; }

 protected:
  void Awake() override;
  void Update() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void OnPausedStateChanged(bool init, bool value);

  bool _isBackButtonPressed = false;
  std::optional<std::string> _activeUi;
  Utilities::Connection pausedConnection_;
};

}  // namespace CorvellaGames::Kitsmith::Managers
