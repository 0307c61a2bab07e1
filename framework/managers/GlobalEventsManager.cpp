/*
 * Turns pause changes, app quit and the back key into two process-wide events. Awake subscribes to
 * the paused flag and OnDestroy ends that subscription. Update reads the key each frame, works out
 * a target name and raises the back event with it. The events are static, so they can be
 * subscribed to before the object exists, while the active UI name lives in the instance and is
 * lost with it.
 */
#include "framework/managers/GlobalEventsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "framework/logging/LogManager.h"
#include "framework/managers/PauseStateManager.h"

namespace CorvellaGames::Kitsmith::Managers {

Utilities::GameEvent& GlobalEventsManager::Save() {
  // Allocated once and never freed, so the event outlives the manager and can still be used during
  // static destruction.
  static auto* save = new Utilities::GameEvent();
  return *save;
}

Utilities::CallbackList<std::optional<std::string>>&
GlobalEventsManager::OnSystemBackButtonClickedOnAndroid() {
  static auto* clicked = new Utilities::CallbackList<std::optional<std::string>>();
  return *clicked;
}

std::optional<std::string> GlobalEventsManager::ActiveUI() {
  auto* manager = Instance();
  return manager ? manager->_activeUi : std::nullopt;
}

std::optional<std::string> GlobalEventsManager::BackKeyTarget() {
  if (auto active = ActiveUI()) return active;
  auto roots = engine::ui::Canvas::RootCanvasesInDrawOrder();
  // Draw order puts the topmost canvas last: with roots A then B, the target is B.
  if (!roots.empty()) return roots.back()->GetGameObject()->Name();
  if (engine::Scene* scene = engine::SceneManager::GetActiveScene();
      scene && !scene->Name().empty())
    return scene->Name();
  return std::nullopt;
}

void GlobalEventsManager::SetActiveUI(std::optional<std::string> name) {
  auto* manager = Instance();
  if (!manager) return;
  manager->_activeUi = std::move(name);
  auto& log = CorvellaGames::Utilities::LogManager::GetLogger(manager->Name());
  if (manager->_activeUi)
    log.Debug("Active UI is " + *manager->_activeUi);
  else
    log.Debug("There is no active UI.");
}

void GlobalEventsManager::Inject() {
  engine::GameObject* object = engine::GameObject::Create(ObjectName);
  if (!object) return;
  object->AddComponent<GlobalEventsManager>();
  engine::GameObject::DontDestroyOnLoad(object);
}

void GlobalEventsManager::Awake() {
  pausedConnection_ = PauseStateManager::Paused().Subscribe(
      Utilities::Callback<bool, bool>::Bind(this, &GlobalEventsManager::OnPausedStateChanged));
}

void GlobalEventsManager::OnPausedStateChanged(bool init, bool) {
  // A call marked init raises no save. The value itself is ignored, so pausing and resuming both
  // save.
  if (init) return;
  Save().Raise();
}

void GlobalEventsManager::Update() {
  _isBackButtonPressed = engine::Input::BackKeyDown();
  if (!_isBackButtonPressed) return;
  std::optional<std::string> target = BackKeyTarget();
  // Only the log line turns a missing target into empty text; the callbacks still receive none.
  CorvellaGames::Utilities::LogManager::GetLogger(Name()).Debug("Sending closing signal for " +
                                                                target.value_or(""));
  OnSystemBackButtonClickedOnAndroid().Raise(target);
}

void GlobalEventsManager::OnApplicationQuit() {
  Save().Raise();
  SingletonBehaviour::OnApplicationQuit();
}

void GlobalEventsManager::OnDestroy() {
  // Bind captured a raw pointer to this object and Paused() is never destroyed, so the
  // subscription must end here or a later change would call into a dead object.
  pausedConnection_.Disconnect();
  SingletonBehaviour::OnDestroy();
}

}  // namespace CorvellaGames::Kitsmith::Managers
