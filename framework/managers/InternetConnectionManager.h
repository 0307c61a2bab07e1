// The polled network reachability and its change event. NetworkReachability() answers the
// last polled value (the platform's value on a first read, stored without an event);
// NetworkReachabilityChanged is raised, in adding order on the setting thread, only when the
// value changes. The component polls the platform every 2 s of real time (main thread).
// The static members are safe from any thread.
#pragma once

#include "engine/routine/Routine.h"
#include "framework/core/SingletonBehaviour.h"
#include "framework/managers/NetworkReachability.h"
#include "framework/utilities/CallbackList.h"

namespace CorvellaGames::Kitsmith::Managers {

class InternetConnectionManager : public SingletonBehaviour<InternetConnectionManager> {
 public:
  static constexpr float PollIntervalSeconds = 2.0f;

  static Managers::NetworkReachability NetworkReachability();
  // Stores v and raises the change event, unless v equals the stored value.
  static void SetNetworkReachability(Managers::NetworkReachability v);
  static Utilities::CallbackList<Managers::NetworkReachability>& NetworkReachabilityChanged();

  // Start-up hook (before the first scene): makes the object, which starts polling.
  static void Inject();

 protected:
  void Awake() override;

 private:
  engine::Routine Poll();
  engine::RoutineHandle _internetRoutine;
};

}  // namespace CorvellaGames::Kitsmith::Managers
