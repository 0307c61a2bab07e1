// Base of every behaviour attached to a GameObject. The engine owns components through their
// object; keep a Handle<T> to reach one later. Main thread only.
//
// Lifecycle (each callback is a protected virtual; all run on the main thread):
// - Awake: once, when the component first finds its object active in the hierarchy: at once
//   when added to an active object, else when the object is activated. Objects built by a
//   scene or copied by Instantiate wake together after the whole tree exists, object by object
//   in creation order, parents before children, components in the order they were added.
// - OnEnable: right after Awake and whenever the component becomes enabled on an object that is
//   active in the hierarchy. OnDisable: when it stops being enabled and active (SetEnabled(false),
//   the object or a parent deactivated, or before OnDestroy); routines it hosts are stopped.
// - Start: once, before the component's first Update, at the start of the update phase of the
//   first frame in which it is enabled (so all Awake/OnEnable of a scene run before any Start).
// - FixedUpdate: zero or more times a frame, once per fixed step of Time::FixedDeltaTime.
// - Update, then LateUpdate: once a frame while enabled and active, in the order components were
//   enabled; a component added during a frame first updates in the next one.
// - OnDestroy: once, at the end of the frame in which it or its object was destroyed (after
//   OnDisable), only if it was ever awake. Children are destroyed with their parent.
// - OnApplicationFocus(bool), OnApplicationPause(bool): to every awake component when the window
//   gains/loses focus or the app is paused/resumed. OnApplicationQuit: to every awake component
//   once, before the engine shuts down (Application::Quit, a signal, or the end of a run).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* GetGameObject() const { return gameObject_; }
  Transform& GetTransform() const;
  const std::string& Name() const;  // the object's name

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, awake and on an object active in the hierarchy (its Update runs).
  bool IsActiveAndEnabled() const { return active_; }

  template <class T>
  T* GetComponent() const;

  // Routines hosted by this component: stopped when it is disabled or destroyed. Starting one
  // on a component that is not active and enabled logs an error and returns a null handle.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  RoutineHandle Invoke(std::function<void()> action, float delaySeconds);
  RoutineHandle InvokeRepeating(std::function<void()> action, float delaySeconds,
                                float intervalSeconds);

 protected:
  Component() = default;
  // Copies only what a clone should share (the enabled flag); see Clone.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Instantiate copies an object tree with this hook; a component that returns null is left
  // out of the copy with a warning. Derive from Cloneable<T> to get it from T's copy
  // constructor. Handles inside a copy still point at the original's targets.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }

 private:
  friend class World;
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool active_ = false;  // OnEnable ran and OnDisable did not yet
  bool queuedToStart_ = false;
  int32_t updateIndex_ = -1;  // slot in the world's update list
  std::vector<RoutineHandle> routines_;
};

// Gives T a Clone() built on its copy constructor.
template <class T, class Base = Component>
class Cloneable : public Base {
 protected:
  using Base::Base;
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
}  // namespace engine
