// The scene graph of one Engine and the lifecycle machinery behind Component: the active and
// persistent scenes, the update list, the queues of components to start and objects to destroy.
// Engine drives it once a frame; GameObject and Component call into it. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"

namespace engine {

class Component;
class GameObject;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* Current();  // the current Engine's world, or null

  Scene& ActiveScene() { return *active_; }
  Scene& PersistentScene() { return *persistent_; }
  Event<Scene&>& SceneLoaded() { return sceneLoaded_; }

  // Scene loading. Request defers to ProcessEndOfFrame while a frame runs.
  bool RequestSceneLoad(const std::string& name);
  void LoadSceneNow(const std::string& name);
  void SetInFrame(bool inFrame) { inFrame_ = inFrame; }
  bool InFrame() const { return inFrame_; }

  // Defers Awake/OnEnable of what is created until the outermost batch ends (scene builders and
  // Instantiate use it), so a tree can be wired up before any of it wakes.
  void BeginBatch() { ++batchDepth_; }
  // Ends a batch: wakes what it deferred once the outermost one ends.
  void EndBatch();

  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  // Destroys what was destroyed this frame, then runs a requested scene load.
  void ProcessEndOfFrame();
  void SendFocus(bool hasFocus);
  void SendPause(bool paused);
  void SendQuit();
  // Destroys every object of both scenes (engine shutdown).
  void DestroyAll();

  size_t UpdateListSize() const { return updateList_.size(); }

  // Hooks for GameObject and Component.
  void Place(std::unique_ptr<GameObject> object, GameObject* parent);
  void OnAttached(Component* c);
  void OnEnabledChanged(Component* c);
  void OnActiveChanged(GameObject* g);
  void QueueDestroy(Object* object);
  void MoveToPersistent(GameObject* root);
  void Reparent(GameObject* child, GameObject* parent);

 private:
  void Wake(Component* c);
  void Enable(Component* c);
  void Disable(Component* c);
  void ActivateTree(GameObject* g);
  void DeactivateTree(GameObject* g);
  void DestroyNow(GameObject* g);
  void DestroyNow(Component* c);
  void CallOnDestroy(GameObject* g);
  std::unique_ptr<GameObject> Detach(GameObject* g);
  void CompactUpdateList();
  template <class F>
  void ForEachAwake(F&& f);

  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  bool bootScene_ = true;  // objects made before the first load belong to the first scene
  bool inFrame_ = false;
  bool loading_ = false;  // a scene builder is running
  int batchDepth_ = 0;
  std::vector<Handle<Component>> pendingWake_;
  std::vector<Handle<Component>> pendingStart_;
  std::vector<Component*> updateList_;
  bool updateListHoles_ = false;
  std::vector<ObjectId> destroyQueue_;
  std::optional<std::string> pendingLoad_;
  Event<Scene&> sceneLoaded_;
};

// Scoped World::BeginBatch/EndBatch on the current world.
class ActivationBatch {
 public:
  ActivationBatch();
  ~ActivationBatch();
  ActivationBatch(const ActivationBatch&) = delete;
  ActivationBatch& operator=(const ActivationBatch&) = delete;

 private:
  World* world_;
};

}  // namespace engine
