/*
 * Passes a component's requests on to the current World and the current RoutineScheduler.
 * StartRoutine is the one gate for routines: both Invoke forms go through it, and it starts each
 * routine under the component's id. The handles it keeps in routines_ are what StopAllRoutines
 * later stops.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
  return gameObject_->GetTransform();
}

const std::string& Component::Name() const {
  static const std::string none;
  return gameObject_ ? gameObject_->Name() : none;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (World* w = World::Current(); w && gameObject_) w->OnEnabledChanged(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  RoutineScheduler* s = RoutineScheduler::Current();
  if (!s || !gameObject_ || !gameObject_->ActiveInHierarchy() || !enabled_) {
    Log::Error("Routine couldn't be started because '" + Name() +
               "' is not active and enabled (or no Engine runs).");
    return {};
  }
  // Finished handles are swept only once eight or more are held. If all eight still run, the list
  // grows to nine and the next start sweeps again.
  if (routines_.size() >= 8)
    std::erase_if(routines_, [s](const RoutineHandle& h) { return !s->IsRunning(h); });
  RoutineHandle h = s->Start(std::move(routine), Id());
  if (s->IsRunning(h)) routines_.push_back(h);
  return h;
}

void Component::StopRoutine(RoutineHandle handle) {
  handle.Stop();
}

void Component::StopAllRoutines() {
  if (routines_.empty()) return;
  std::vector<RoutineHandle> running;
  // Emptying the member first means that a routine started while the loop runs cannot change the
  // vector being walked.
  running.swap(routines_);
  if (RoutineScheduler* s = RoutineScheduler::Current())
    for (const RoutineHandle& h : running) s->Stop(h);
}

RoutineHandle Component::Invoke(std::function<void()> action, float delaySeconds) {
  return StartRoutine(Routines::DelayedCall(std::move(action), delaySeconds));
}

RoutineHandle Component::InvokeRepeating(std::function<void()> action, float delaySeconds,
                                         float intervalSeconds) {
  return StartRoutine(Routines::RepeatingCall(std::move(action), delaySeconds, intervalSeconds));
}

// The world is remembered so that the destructor ends the batch on the same one that began it.
ActivationBatch::ActivationBatch() : world_(World::Current()) {
  if (world_) world_->BeginBatch();
}

ActivationBatch::~ActivationBatch() {
  if (world_) world_->EndBatch();
}

}  // namespace engine
