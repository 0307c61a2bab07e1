// A scene component with one instance per type: SingletonBehaviour<T>::Instance() gives the
// type's component already in the loaded scenes, or makes an object named "[" + T's name + "]"
// with a T on it, kept across scene loads. Once the app quits or a T is destroyed, the type is
// "shutting down": a first read then gives null with the warning "<T> has already destroyed,
// returning null.". The answer of the first read is kept (also a null one); a kept component
// that has been destroyed reads as null, never as a dangling pointer.
//
// Main thread (the first read makes a scene object). T needs a public default constructor; a T
// that overrides OnApplicationQuit or OnDestroy calls the base's. Each Engine run starts the
// types afresh (tests build one Engine after another).
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "engine/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/utilities/TypeName.h"

namespace CorvellaGames::Kitsmith {

namespace detail {
// An id of the current Engine run (0 without an Engine); it changes with every new Engine.
uint64_t CurrentRunId();
}  // namespace detail

template <class T>
class SingletonBehaviour : public engine::Component {
 public:
  static T* Instance() {
    PerType& s = SingletonState();
    std::lock_guard lock(s.mutex);
    StartRunIfNew(s);
    if (!s.made) {
      s.made = true;
      s.handle = GetInstance(s);
    }
    return s.handle.Get();
  }

  // True once the app began to quit or a component of T was destroyed (in this run).
  static bool ShuttingDown() {
    PerType& s = SingletonState();
    std::lock_guard lock(s.mutex);
    StartRunIfNew(s);
    return s.shuttingDown;
  }

 protected:
  SingletonBehaviour() = default;

  void OnApplicationQuit() override { MarkShuttingDown(); }
  void OnDestroy() override { MarkShuttingDown(); }

  static void MarkShuttingDown() {
    PerType& s = SingletonState();
    std::lock_guard lock(s.mutex);
    StartRunIfNew(s);
    s.shuttingDown = true;
  }

 private:
  struct PerType {
    std::recursive_mutex mutex;  // T's Awake may read Instance again
    uint64_t run = 0;
    bool made = false;
    bool shuttingDown = false;
    engine::Handle<T> handle;
  };

  static PerType& SingletonState() {
    static PerType* state = new PerType();
    return *state;
  }

  static void StartRunIfNew(PerType& s) {
    uint64_t run = detail::CurrentRunId();
    if (s.run == run) return;
    s.run = run;
    s.made = false;
    s.shuttingDown = false;
    s.handle = {};
  }

  static T* GetInstance(PerType& s) {
    if (s.shuttingDown) {
      engine::Log::Warning(Utilities::TypeName<T>() + " has already destroyed, returning null.");
      return nullptr;
    }
    if (T* existing = engine::GameObject::FindObjectOfType<T>()) return existing;
    return CreateInstance();
  }

  static T* CreateInstance() {
    engine::GameObject* object = engine::GameObject::Create("[" + Utilities::TypeName<T>() + "]");
    if (!object) return nullptr;  // no running Engine
    T* component = object->AddComponent<T>();
    engine::GameObject::DontDestroyOnLoad(object);
    return component;
  }
};

}  // namespace CorvellaGames::Kitsmith
