// Extension point for engine systems that live beside the scene graph (window and input pump,
// renderer, tweens, animation, audio). Engine::AddSubsystem owns them and calls each phase once
// a frame, lower order first, on the main thread. Frame order:
//   MainThread::RunPending, Input rollover, BeforeUpdate, FixedUpdate xN (+ fixed-step
//   routines), Start, Update, routines, LateUpdate, AfterLateUpdate, Render, end-of-frame
//   routines, EndOfFrame, destroyed objects removed, scene load.
#pragma once

namespace engine {

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual const char* Name() const = 0;

  virtual void OnStart() {}          // in Engine::Start, before the start-up hooks
  virtual void BeforeUpdate() {}     // pump events and feed Input here
  virtual void AfterLateUpdate() {}  // advance tweens, animation, particles, audio
  virtual void Render() {}
  virtual void EndOfFrame() {}
  virtual void OnShutdown() {}  // after OnApplicationQuit, before the objects are destroyed
};

}  // namespace engine
