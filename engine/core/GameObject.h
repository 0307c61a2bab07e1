// A named node of a scene: a Transform, a list of components and child objects. Parents own
// their children and a scene owns its root objects; everyone else keeps a Handle<GameObject>.
// Create, Instantiate and Destroy need a running Engine. Destroy takes effect at the end of the
// frame (handles turn null then). Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;
class World;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  // A new active object, as a child of the parent or as a root of the active scene.
  static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
  // A copy of the tree (name + "(Clone)"), its components copied through Component::Clone.
  static GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
  // Destroys a GameObject (with its children) or a Component at the end of the frame.
  static void Destroy(Object* object);
  // The same after a delay in scaled seconds (nothing happens if it is gone by then).
  static void Destroy(Object* object, float delaySeconds);
  // Moves the object's root to the scene that survives LoadScene.
  static void DontDestroyOnLoad(GameObject* object);
  // The first object active in the hierarchy with that name ("a/b" walks children by name).
  static GameObject* Find(std::string_view name);

  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Handle<GameObject> GetHandle() const { return Handle<GameObject>(this); }
  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Scene* GetScene() const;

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  GameObject* Parent() const { return parent_; }
  // Keeps the world position unless worldPositionStays is false. Refuses cycles.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  size_t ChildCount() const { return children_.size(); }
  GameObject* Child(size_t index) const;
  GameObject* FindChild(std::string_view name) const;  // direct child by name, or "a/b" path
  bool IsChildOf(const GameObject* ancestor) const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then its descendants depth-first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  size_t ComponentCount() const { return components_.size(); }
  Component* ComponentAt(size_t index) const { return components_[index].get(); }

 private:
  friend class World;
  friend class Scene;
  explicit GameObject(std::string name);
  void Attach(std::unique_ptr<Component> component);
  std::unique_ptr<GameObject> CopyTree() const;
  template <class F>
  void Walk(bool includeInactive, F&& f) const;

  std::string name_;
  Transform transform_{this};
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when placed in the world
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // for roots; children ask their root
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

template <class F>
void GameObject::Walk(bool includeInactive, F&& f) const {
  if (!includeInactive && !activeInHierarchy_) return;
  if (!f(this)) return;
  for (const auto& child : children_) child->Walk(includeInactive, f);
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  if (!includeInactive && !activeInHierarchy_) {
    return nullptr;
  }
  Walk(includeInactive, [&](const GameObject* g) {
    if (found) return false;
    found = g->GetComponent<T>();
    return !found;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  Walk(includeInactive, [&](const GameObject* g) {
    for (T* t : g->GetComponents<T>()) out.push_back(t);
    return true;
  });
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (T* t = g->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
  for (Scene* scene : Scene::Loaded())
    for (GameObject* root : scene->Roots())
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (Scene* scene : Scene::Loaded())
    for (GameObject* root : scene->Roots())
      for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

}  // namespace engine
