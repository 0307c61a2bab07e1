/*
 * Builds, searches, moves and copies the object tree, and leaves placement, waking and destruction
 * to the current World. Create and Instantiate assemble an object that nobody owns yet, keep its
 * raw pointer to return, and hand ownership to World::Place. Calls that go through RequireWorld
 * log an error and change nothing without a World, whereas Attach and SetActive still update the
 * object and skip only the notification. Both path searches split names with SplitPath.
 */
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"

#include <typeinfo>

#include "engine/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

World* RequireWorld(const char* what) {
  World* w = World::Current();
  if (!w) Log::Error(std::string(what) + " needs a running Engine.");
  return w;
}

// Empty parts are dropped, so "/a//b/" gives "a" and "b", and "" or "/" gives nothing. The views
// point into the caller's text and must not outlive it.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// Children go first, then this object's components, while its name and transform still exist.
GameObject::~GameObject() {
  children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  World* w = RequireWorld("GameObject::Create");
  if (!w) return nullptr;
  std::unique_ptr<GameObject> g(new GameObject(std::move(name)));
  GameObject* raw = g.get();
  w->Place(std::move(g), parent);
  return raw;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  // The back pointer and the list entry are in place before the world hears of the component, so
  // callbacks run from here can already use its object.
  if (World* w = World::Current()) w->OnAttached(c);
}

Scene* GameObject::GetScene() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->scene_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (World* w = World::Current()) w->OnActiveChanged(this);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  World* w = RequireWorld("SetParent");
  if (!w) return;
  // World values are read before the move, because the new parent changes what the local ones
  // mean.
  Vec2 position = transform_.Position();
  float rotation = transform_.Rotation();
  w->Reparent(this, parent);
  // If the object did not end up under the requested parent, as with a refused cycle, its
  // transform is left alone.
  if (worldPositionStays && parent_ == parent) {
    transform_.SetPosition(position);
    transform_.SetRotation(rotation);
  }
}

GameObject* GameObject::Child(size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

// Each step takes the first child of that name and does not come back to try another: with two
// children "a" of which only the second holds "b", "a/b" gives null.
GameObject* GameObject::FindChild(std::string_view name) const {
  const GameObject* g = this;
  for (std::string_view part : SplitPath(name)) {
    const GameObject* next = nullptr;
    for (const auto& k : g->children_)
      if (k->name_ == part) {
        next = k.get();
        break;
      }
    if (!next) return nullptr;
    g = next;
  }
  // A path without parts never moves g, and that counts as not found.
  return g == this ? nullptr : const_cast<GameObject*>(g);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* g = parent_; g; g = g->parent_)
    if (g == ancestor) return true;
  return false;
}

GameObject* GameObject::Find(std::string_view name) {
  std::vector<std::string_view> parts = SplitPath(name);
  if (parts.empty()) return nullptr;
  for (Scene* scene : Scene::Loaded())
    for (GameObject* root : scene->Roots()) {
      if (parts.size() > 1) {
        if (root->name_ != parts[0] || !root->activeInHierarchy_) continue;
        // For "/a/b" this trims to "a/b", then searches below the root for "b", the text after the
        // first slash.
        std::string_view trimmed = name.substr(name.find_first_not_of('/'));
        GameObject* g = root->FindChild(trimmed.substr(trimmed.find('/') + 1));
        if (g && g->activeInHierarchy_) return g;
        continue;
      }
      GameObject* found = nullptr;
      // Returning false only keeps Walk out of that node's children; siblings are still visited,
      // so the check on found stops a later match from replacing the first.
      root->Walk(false, [&](const GameObject* g) {
        if (found) return false;
        if (g->name_ == parts[0]) found = const_cast<GameObject*>(g);
        return !found;
      });
      if (found) return found;
    }
  return nullptr;
}

void GameObject::Destroy(Object* object) {
  if (!object) return;
  if (World* w = RequireWorld("Destroy")) w->QueueDestroy(object);
}

void GameObject::Destroy(Object* object, float delaySeconds) {
  if (!object) return;
  if (delaySeconds <= 0.f) return Destroy(object);
  // The delayed call holds a handle, not the pointer, since the object may be gone before the
  // delay ends.
  Handle<Object> target(object);
  Routines::Invoke(
      [target] {
        if (Object* o = target.Get()) Destroy(o);
      },
      delaySeconds);
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (World* w = RequireWorld("DontDestroyOnLoad")) w->MoveToPersistent(object);
}

GameObject* GameObject::Instantiate(const GameObject* original, GameObject* parent) {
  if (!original) {
    Log::Error("Instantiate was given no object to copy.");
    return nullptr;
  }
  World* w = RequireWorld("Instantiate");
  if (!w) return nullptr;
  ActivationBatch batch;  // the copy wakes once it is whole
  std::unique_ptr<GameObject> copy = original->CopyTree();
  // Only the top object gets the suffix; copied children keep their names.
  copy->name_ = original->name_ + "(Clone)";
  GameObject* raw = copy.get();
  w->Place(std::move(copy), parent);
  return raw;
}

std::unique_ptr<GameObject> GameObject::CopyTree() const {
  std::unique_ptr<GameObject> dst(new GameObject(name_));
  dst->activeSelf_ = activeSelf_;
  dst->transform_.CopyLocalFrom(transform_);
  for (const auto& c : components_) {
    std::unique_ptr<Component> clone = c->Clone();
    if (!clone) {
      Log::Warning(std::string("Instantiate left out a ") + typeid(*c).name() + " of '" + name_ +
                   "': the component has no Clone() (derive it from engine::Cloneable<T>).");
      continue;
    }
    // Links are set directly here, not through Attach, so the world learns of the copy only when
    // Instantiate places the whole tree.
    clone->gameObject_ = dst.get();
    dst->components_.push_back(std::move(clone));
  }
  for (const auto& k : children_) {
    std::unique_ptr<GameObject> kid = k->CopyTree();
    kid->parent_ = dst.get();
    dst->children_.push_back(std::move(kid));
  }
  return dst;
}

}  // namespace engine
