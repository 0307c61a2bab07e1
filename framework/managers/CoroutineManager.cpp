/*
 * Forwards routine starts and stops to the shared host, and cancels the host's lifetime token when
 * it is destroyed. Without a host, Start drops the routine and Stop does nothing.
 */
#include "framework/managers/CoroutineManager.h"

namespace CorvellaGames::Kitsmith::Managers {

void CoroutineManager::OnDestroy() {
  lifetime_.Cancel();
  SingletonBehaviour::OnDestroy();
}

}  // namespace CorvellaGames::Kitsmith::Managers

namespace CorvellaGames::Kitsmith::Coroutines::Extensions {

engine::RoutineHandle Start(engine::Routine routine) {
  auto* host = Managers::CoroutineManager::Instance();
  if (!host) return {};
  return host->StartRoutine(std::move(routine));
}

void Stop(engine::RoutineHandle handle) {
  if (auto* host = Managers::CoroutineManager::Instance()) host->StopRoutine(handle);
}

}  // namespace CorvellaGames::Kitsmith::Coroutines::Extensions
