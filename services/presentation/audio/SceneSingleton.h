// A scene component with one instance per type, named after the type: Instance takes a live
// component already in the scene, or makes an object "<TypeName>" with one, kept across scene
// loads. A second component of the type that wakes later destroys its own object, so the first
// stays. Each Engine run starts afresh (tests build one Engine after another). Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/core/SingletonBehaviour.h"
#include "framework/utilities/TypeName.h"

namespace QW::Sonwick {

template <class T>
class SceneSingleton : public engine::Component {
 public:
  static T* Instance() {
    StartRunIfNew();
    if (!isCreated_ && !instance_) {
      if (T* found = engine::GameObject::FindObjectOfType<T>()) {
        instance_ = found;
      } else {
        engine::GameObject* object =
            engine::GameObject::Create(CorvellaGames::Kitsmith::Utilities::TypeName<T>());
        engine::GameObject::DontDestroyOnLoad(object);
        object->AddComponent<T>();  // wakes at once and claims the instance
      }
      isCreated_ = true;
    }
    return instance_.Get();
  }
  static bool IsCreated() {
    StartRunIfNew();
    return isCreated_;
  }

  // Tests: forget the instance so the next Instance makes a new one.
  static void ResetForTesting() {
    instance_.Reset();
    isCreated_ = false;
  }

 protected:
  void Awake() override {
    StartRunIfNew();
    if (isCreated_ && instance_.Get() != this) {
      engine::GameObject::Destroy(GetGameObject());
      return;
    }
    instance_ = static_cast<T*>(this);
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
    isCreated_ = true;
  }

 private:
  static void StartRunIfNew() {
    uint64_t run = CorvellaGames::Kitsmith::detail::CurrentRunId();
    if (run == run_) return;
    run_ = run;
    instance_.Reset();
    isCreated_ = false;
  }

  static inline engine::Handle<T> instance_;
  static inline bool isCreated_ = false;
  static inline uint64_t run_ = 0;
};

}  // namespace QW::Sonwick
