// The game's scene singleton: one component of type T, named after T. Instance takes a live
// one from the loaded scenes, or makes an object "<TypeName>" with one, kept across scene loads.
// When that component is destroyed the next Instance looks again (and makes a new one). A copy
// that wakes while another is the instance destroys its own object. Each Engine run starts
// afresh. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/TypeName.h"
#include "framework/core/SingletonBehaviour.h"

template <class T>
class SceneSingleton : public engine::Component {
 public:
  static T* Instance() {
    StartRunIfNew();
    if (!isCreated_ || !instance_) {
      isCreated_ = false;
      if (T* found = engine::GameObject::FindObjectOfType<T>()) {
        instance_ = found;
      } else {
        engine::GameObject* object = engine::GameObject::Create(engine::TypeName<T>());
        engine::GameObject::DontDestroyOnLoad(object);
        instance_ = object->AddComponent<T>();
      }
      isCreated_ = true;
    }
    return instance_.Get();
  }
  static bool IsCreated() {
    StartRunIfNew();
    return isCreated_;
  }
  static void SetIsCreated(bool created) { isCreated_ = created; }

 protected:
  void Awake() override {
    StartRunIfNew();
    if (instance_ && instance_.Get() != this) {
      engine::GameObject::Destroy(GetGameObject());
      return;
    }
    instance_ = static_cast<T*>(this);
    isCreated_ = true;
  }
  void OnDestroy() override {
    if (instance_.Get() != this) return;
    instance_.Reset();
    isCreated_ = false;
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
