/*
 * Chooses the time-out context for a starting back end, asking TimeoutManager whether the shared
 * one has already fired.
 */
#include "services/analytics/tracely/StartWindow.h"

#include "framework/managers/TimeoutManager.h"

namespace CorvellaGames::TracelyModule {

using Kitsmith::Managers::TimeoutManager;

std::string StartWindowContext(const std::string& owner) {
  // Without a manager the shared name is returned and no context is created.
  TimeoutManager* timeouts = TimeoutManager::Instance();
  if (!timeouts || !timeouts->HasTimedOut(TimeoutManager::InitializationContext))
    return TimeoutManager::InitializationContext;
  // Owner "Adjust" gets "AdjustInitializationContext".
  const std::string own = owner + TimeoutManager::InitializationContext;
  timeouts->CreateContext(own, TimeoutManager::DefaultTimeout);
  return own;
}

}  // namespace CorvellaGames::TracelyModule
