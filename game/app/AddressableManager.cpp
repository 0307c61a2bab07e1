/*
 * Elects one instance per run and starts the asset system from it. Awake claims the shared handle
 * or destroys the newcomer's object, Start launches the routine for the winner alone, and the
 * routine sets initialized_ once the task is done.
 */
#include "game/app/AddressableManager.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Addressables.h"
#include "framework/core/SingletonBehaviour.h"

namespace {
engine::Handle<AddressableManager>& Instance() {
  static engine::Handle<AddressableManager> instance;
  static uint64_t run = 0;
  // The static handle can outlive a run, so a changed run id empties it and lets the new run elect
  // its own instance.
  if (run != CorvellaGames::Kitsmith::detail::CurrentRunId()) {
    run = CorvellaGames::Kitsmith::detail::CurrentRunId();
    instance.Reset();
  }
  return instance;
}
}  // namespace

AddressableManager* AddressableManager::INSTANCE() {
  return Instance().Get();
}

void AddressableManager::Awake() {
  if (Instance()) {
    engine::GameObject::Destroy(GetGameObject());
    return;
  }
  Instance() = this;
  engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void AddressableManager::Start() {
  // A losing copy is checked again here, so it cannot start a second initialization if its Start
  // still runs.
  if (Instance().Get() == this)
    StartRoutine(InitializeAddressables(engine::Handle<AddressableManager>(this)));
}

engine::Routine AddressableManager::InitializeAddressables(
    engine::Handle<AddressableManager> self) {
  engine::Task<void> init = engine::Addressables::InitializeAsync();
  co_await init;
  // The component may be destroyed during the wait, so the handle is resolved again before the
  // write.
  if (AddressableManager* manager = self.Get()) manager->initialized_ = true;
}
