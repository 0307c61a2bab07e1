/*
 * Runs component callbacks and owns the object trees through the two scenes' root lists. Placing,
 * reparenting or switching an object ends in ActivateTree or DeactivateTree, which wake, enable or
 * disable its components; enabling puts a component on the update list and, before its first
 * Start, on the start queue. Since a callback may change the very lists being walked, the code
 * walks copies made of handles, or goes by index over lists that are not shortened during the
 * walk. Destruction is queued by id and carried out in ProcessEndOfFrame, before a pending scene
 * load.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <string>
#include <typeinfo>

#include "engine/Log.h"
#include "engine/app/Engine.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {

// A throwing callback is logged and the frame goes on, as a player would want.
template <class F>
void Guard(Component* c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Exception(std::string(what) + " of " + typeid(*c).name() + " on '" + c->Name() +
                   "' threw: " + e.what());
  } catch (...) {
    Log::Exception(std::string(what) + " of '" + c->Name() + "' threw an unknown exception");
  }
}

}  // namespace

World::World() : active_(new Scene("", false)), persistent_(new Scene("DontDestroyOnLoad", true)) {}

World::~World() {
  DestroyAll();
}

World* World::Current() {
  Engine* e = Engine::Current();
  return e ? &e->GetWorld() : nullptr;
}

// --- lifecycle -------------------------------------------------------------------------------

void World::Wake(Component* c) {
  if (!c->awake_) {
    // Set before the call, so a callback that leads back here cannot run Awake twice.
    c->awake_ = true;
    Guard(c, "Awake", [c] { c->Awake(); });
  }
  // Tested after Awake, which may itself have disabled the component or deactivated its object.
  if (c->enabled_ && c->gameObject_ && c->gameObject_->activeInHierarchy_) Enable(c);
}

void World::Enable(Component* c) {
  if (c->active_) return;
  c->active_ = true;
  // The slot number lets Disable find the entry without searching the list.
  c->updateIndex_ = static_cast<int32_t>(updateList_.size());
  updateList_.push_back(c);
  // A component switched off and on again before its Start keeps its one place in the queue.
  if (!c->started_ && !c->queuedToStart_) {
    c->queuedToStart_ = true;
    pendingStart_.emplace_back(c);
  }
  Guard(c, "OnEnable", [c] { c->OnEnable(); });
}

void World::Disable(Component* c) {
  if (!c->active_) return;
  c->active_ = false;
  if (c->updateIndex_ >= 0) {
    // The slot is blanked, not erased, because an update pass may be walking the list by index;
    // CompactUpdateList closes the gap after the pass.
    updateList_[c->updateIndex_] = nullptr;
    updateListHoles_ = true;
    c->updateIndex_ = -1;
  }
  c->StopAllRoutines();
  Guard(c, "OnDisable", [c] { c->OnDisable(); });
}

void World::EndBatch() {
  if (batchDepth_ == 0) return;
  // Inner batches just count down; the outermost one does the waking.
  if (--batchDepth_ > 0) return;
  // Waking may create more objects; those wake in this same loop.
  for (size_t i = 0; i < pendingWake_.size(); ++i) {
    Component* c = pendingWake_[i].Get();
    // Components destroyed meanwhile resolve to null. Those on an inactive object are dropped here
    // and wake when ActivateTree reaches them.
    if (c && c->gameObject_->activeInHierarchy_) Wake(c);
  }
  pendingWake_.clear();
}

void World::ActivateTree(GameObject* g) {
  g->activeInHierarchy_ = true;
  // Callbacks may add or remove components, so the loop runs over handles taken beforehand. One
  // added by a callback comes in through OnAttached instead.
  std::vector<Handle<Component>> comps;
  comps.reserve(g->components_.size());
  for (auto& c : g->components_) comps.emplace_back(c.get());
  for (auto& h : comps) {
    Component* c = h.Get();
    if (!c || !g->activeInHierarchy_) continue;
    // Inside a batch only the first wake is put off; a component that is already awake is enabled
    // at once.
    if (batchDepth_ > 0 && !c->awake_)
      pendingWake_.push_back(h);
    else
      Wake(c);
  }
  if (!g->activeInHierarchy_) return;  // a callback deactivated it again
  std::vector<Handle<GameObject>> kids;
  for (auto& k : g->children_) kids.emplace_back(k.get());
  for (auto& h : kids) {
    GameObject* k = h.Get();
    // An earlier callback may have moved, switched off or already activated this child, so its
    // state is read again here.
    if (k && k->parent_ == g && k->activeSelf_ && !k->activeInHierarchy_) ActivateTree(k);
  }
}

// Disables the object's own components before going down to the children. activeSelf_ is left
// alone, so children that were on by themselves come back when the parent does.
void World::DeactivateTree(GameObject* g) {
  g->activeInHierarchy_ = false;
  std::vector<Handle<Component>> comps;
  for (auto& c : g->components_) comps.emplace_back(c.get());
  for (auto& h : comps)
    if (Component* c = h.Get()) Disable(c);
  std::vector<Handle<GameObject>> kids;
  for (auto& k : g->children_) kids.emplace_back(k.get());
  for (auto& h : kids) {
    GameObject* k = h.Get();
    if (k && k->parent_ == g && k->activeInHierarchy_) DeactivateTree(k);
  }
}

void World::OnAttached(Component* c) {
  if (!c->gameObject_->activeInHierarchy_) return;
  if (batchDepth_ > 0)
    pendingWake_.emplace_back(c);
  else
    Wake(c);
}

void World::OnEnabledChanged(Component* c) {
  if (!c->gameObject_ || !c->gameObject_->activeInHierarchy_) return;
  if (!c->enabled_) {
    Disable(c);
  } else if (!c->awake_) {
    if (batchDepth_ == 0) Wake(c);  // else it is waiting in pendingWake_
  } else {
    Enable(c);
  }
}

void World::OnActiveChanged(GameObject* g) {
  // Switching on a child under an inactive parent gives false for both states, so nothing runs
  // until the parent is activated.
  bool should = g->activeSelf_ && (!g->parent_ || g->parent_->activeInHierarchy_);
  if (should == g->activeInHierarchy_) return;
  if (should)
    ActivateTree(g);
  else
    DeactivateTree(g);
}

// --- frame passes ----------------------------------------------------------------------------

void World::RunStarts() {
  // The size is read on each turn, so a component enabled by another's Start gets its own Start in
  // this same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i].Get();
    if (!c) continue;
    // Cleared even if the component is inactive now, so that its next Enable can queue it again.
    c->queuedToStart_ = false;
    if (c->active_ && !c->started_) {
      c->started_ = true;
      Guard(c, "Start", [c] { c->Start(); });
    }
  }
  pendingStart_.clear();
}

void World::RunFixedUpdate() {
  // The count is fixed up front: components enabled during the pass are appended behind it and
  // wait for the next pass. Access is by index because appending may move the vector's storage.
  const size_t n = updateList_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updateList_[i];
    if (c && c->started_) Guard(c, "FixedUpdate", [c] { c->FixedUpdate(); });
  }
  CompactUpdateList();
}

void World::RunUpdate() {
  const size_t n = updateList_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updateList_[i];
    if (c && c->started_) Guard(c, "Update", [c] { c->Update(); });
  }
  CompactUpdateList();
}

void World::RunLateUpdate() {
  const size_t n = updateList_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updateList_[i];
    if (c && c->started_) Guard(c, "LateUpdate", [c] { c->LateUpdate(); });
  }
  CompactUpdateList();
}

void World::CompactUpdateList() {
  if (!updateListHoles_) return;
  size_t out = 0;
  for (size_t i = 0; i < updateList_.size(); ++i) {
    Component* c = updateList_[i];
    if (!c) continue;
    // Order is kept and the stored slots follow: [A, null, B] becomes [A, B], and B's index goes
    // from 2 to 1.
    c->updateIndex_ = static_cast<int32_t>(out);
    updateList_[out++] = c;
  }
  updateList_.resize(out);
  updateListHoles_ = false;
}

template <class F>
void World::ForEachAwake(F&& f) {
  // Collects first and calls afterwards, so callbacks can change the trees; components destroyed
  // on the way are skipped.
  std::vector<Handle<Component>> all;
  for (Scene* scene : {active_.get(), persistent_.get()})
    for (GameObject* root : scene->Roots())
      root->Walk(true, [&](const GameObject* g) {
        for (auto& c : g->components_)
          if (c->awake_) all.emplace_back(c.get());
        return true;
      });
  for (auto& h : all)
    if (Component* c = h.Get()) f(c);
}

void World::SendFocus(bool hasFocus) {
  ForEachAwake([&](Component* c) {
    Guard(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(hasFocus); });
  });
}

void World::SendPause(bool paused) {
  ForEachAwake([&](Component* c) {
    Guard(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
  });
}

void World::SendQuit() {
  ForEachAwake(
      [&](Component* c) { Guard(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); }); });
}

// --- placement and destruction ---------------------------------------------------------------

void World::Place(std::unique_ptr<GameObject> object, GameObject* parent) {
  GameObject* g = object.get();
  g->activeInHierarchy_ = false;
  if (parent) {
    g->parent_ = parent;
    // Only a root carries a scene pointer; Detach relies on this to pick the list that owns the
    // object.
    g->scene_ = nullptr;
    parent->children_.push_back(std::move(object));
  } else {
    g->parent_ = nullptr;
    g->scene_ = active_.get();
    active_->roots_.push_back(std::move(object));
  }
  // Comes last, so callbacks already find the object in its tree.
  if (g->activeSelf_ && (!parent || parent->activeInHierarchy_)) ActivateTree(g);
}

// Hands ownership to the caller and leaves parent_ and scene_ as they were, so the caller has to
// set both when it inserts the object elsewhere. Null means the object was not in its list.
std::unique_ptr<GameObject> World::Detach(GameObject* g) {
  auto& list = g->parent_ ? g->parent_->children_ : g->scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [g](const auto& p) { return p.get() == g; });
  if (it == list.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  list.erase(it);
  return owned;
}

void World::Reparent(GameObject* child, GameObject* parent) {
  if (parent == child->parent_) return;
  // Hanging an object below itself would make a cycle of owners, cut off from both scenes.
  if (parent && (parent == child || parent->IsChildOf(child))) {
    Log::Error("SetParent refused: '" + parent->Name() + "' is '" + child->Name() +
               "' or one of its children.");
    return;
  }
  // Read before the move, so a child that becomes a root stays in the scene it was in.
  Scene* scene = child->GetScene();
  std::unique_ptr<GameObject> owned = Detach(child);
  if (!owned) return;
  if (parent) {
    child->parent_ = parent;
    child->scene_ = nullptr;
    parent->children_.push_back(std::move(owned));
  } else {
    child->parent_ = nullptr;
    child->scene_ = scene ? scene : active_.get();
    child->scene_->roots_.push_back(std::move(owned));
  }
  OnActiveChanged(child);
}

void World::MoveToPersistent(GameObject* g) {
  while (g->parent_) g = g->parent_;
  if (g->scene_ == persistent_.get()) return;
  std::unique_ptr<GameObject> owned = Detach(g);
  if (!owned) return;
  g->scene_ = persistent_.get();
  persistent_->roots_.push_back(std::move(owned));
}

void World::QueueDestroy(Object* object) {
  if (object->destroyPending_) return;
  object->destroyPending_ = true;
  // Stores the id rather than the pointer, since the object may be gone by the time the queue is
  // processed.
  destroyQueue_.push_back(object->Id());
}

void World::CallOnDestroy(GameObject* g) {
  std::vector<Handle<Component>> comps;
  for (auto& c : g->components_) comps.emplace_back(c.get());
  for (auto& h : comps) {
    Component* c = h.Get();
    if (c && c->awake_) {
      // Cleared first, so OnDestroy runs once at most; components that did not wake get no
      // OnDestroy.
      c->awake_ = false;
      Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
  }
  std::vector<Handle<GameObject>> kids;
  for (auto& k : g->children_) kids.emplace_back(k.get());
  for (auto& h : kids)
    if (GameObject* k = h.Get()) CallOnDestroy(k);
}

void World::DestroyNow(GameObject* g) {
  Handle<GameObject> h(g);
  if (g->activeInHierarchy_) DeactivateTree(g);
  CallOnDestroy(g);
  // The handle shows whether a callback has already destroyed the object.
  if (!h) return;
  std::unique_ptr<GameObject> owned = Detach(g);
  owned.reset();  // children and components go with it
}

void World::DestroyNow(Component* c) {
  Handle<Component> h(c);
  Disable(c);
  if (c->awake_) {
    c->awake_ = false;
    Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
  }
  if (!h || !c->gameObject_) return;
  auto& list = c->gameObject_->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  if (it != list.end()) list.erase(it);
}

void World::ProcessEndOfFrame() {
  while (!destroyQueue_.empty()) {
    std::vector<ObjectId> batch;
    // Callbacks queue into the emptied list, and the outer loop takes those objects in the same
    // frame. An id whose object went with its parent matches neither cast.
    batch.swap(destroyQueue_);
    for (ObjectId id : batch) {
      Object* o = ObjectRegistry::Resolve(id);
      if (auto* g = dynamic_cast<GameObject*>(o))
        DestroyNow(g);
      else if (auto* c = dynamic_cast<Component*>(o))
        DestroyNow(c);
    }
  }
  if (pendingLoad_) {
    std::string name = std::move(*pendingLoad_);
    // Emptied before loading, so a request made by the new scene is kept and not wiped.
    pendingLoad_.reset();
    LoadSceneNow(name);
  }
}

void World::DestroyAll() {
  for (Scene* scene : {active_.get(), persistent_.get()}) {
    // The bound ends the loop even if OnDestroy callbacks keep creating new roots.
    for (int guard = 0; guard < 1000 && !scene->roots_.empty(); ++guard)
      DestroyNow(scene->roots_.back().get());
    scene->roots_.clear();
  }
  destroyQueue_.clear();
  pendingStart_.clear();
  pendingWake_.clear();
  updateList_.clear();
}

// --- scenes ----------------------------------------------------------------------------------

bool World::RequestSceneLoad(const std::string& name) {
  if (inFrame_ || loading_)
    pendingLoad_ = name;  // after this frame, or after the scene being built
  else
    LoadSceneNow(name);
  return true;
}

}  // namespace engine
