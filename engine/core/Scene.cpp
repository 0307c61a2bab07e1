/*
 * Keeps the table of scene builders and carries out scene loads. SceneManager::LoadScene checks
 * the name and the World, then hands over a request; World::LoadSceneNow does the work: it clears
 * the old roots, runs the builder inside a batch, and raises the loaded event after the batch
 * ends.
 */
#include "engine/core/Scene.h"

#include <exception>
#include <map>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// The transparent comparison lets a string_view be looked up without building a string.
std::map<std::string, SceneManager::Builder, std::less<>>& Registry() {
  static auto* registry = new std::map<std::string, SceneManager::Builder, std::less<>>();
  return *registry;
}
}  // namespace

Scene::Scene(std::string name, bool persistent) : name_(std::move(name)), persistent_(persistent) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::Roots() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}

std::vector<Scene*> Scene::Loaded() {
  World* w = World::Current();
  if (!w) return {};
  return {&w->ActiveScene(), &w->PersistentScene()};
}

void SceneManager::Register(std::string name, Builder build) {
  Registry()[std::move(name)] = std::move(build);
}

bool SceneManager::IsRegistered(std::string_view name) {
  return Registry().find(name) != Registry().end();
}

bool SceneManager::LoadScene(std::string_view name) {
  if (!IsRegistered(name)) {
    Log::Error("Scene '" + std::string(name) +
               "' cannot be loaded: no scene of that name is registered (SceneManager::Register).");
    return false;
  }
  World* w = World::Current();
  if (!w) {
    Log::Error("LoadScene needs a running Engine.");
    return false;
  }
  return w->RequestSceneLoad(std::string(name));
}

Scene* SceneManager::GetActiveScene() {
  World* w = World::Current();
  return w ? &w->ActiveScene() : nullptr;
}

Connection SceneManager::OnSceneLoaded(std::function<void(Scene&)> listener) {
  World* w = World::Current();
  return w ? w->SceneLoaded().Subscribe(std::move(listener)) : Connection{};
}

void World::LoadSceneNow(const std::string& name) {
  auto it = Registry().find(name);
  if (it == Registry().end()) {
    Log::Error("Scene '" + name + "' is not registered.");
    return;
  }
  SceneManager::Builder build = it->second;  // a copy: the builder may register scenes
  if (bootScene_) {
    bootScene_ = false;  // what start-up hooks made before the first load stays in it
  } else {
    // The list is read afresh each round, since destroying one root may change it. The round limit
    // ends the loop if new roots keep appearing.
    for (int guard = 0; guard < 100000 && !active_->roots_.empty(); ++guard)
      DestroyNow(active_->roots_.back().get());
  }
  // The same Scene object is reused under the new name, so pointers to the active scene stay valid
  // across a load.
  active_->name_ = name;
  loading_ = true;
  BeginBatch();
  // An exception from the builder is logged and goes no further, so the batch still ends and
  // loading_ is cleared. Objects built before the throw stay in the scene.
  try {
    build(*active_);
  } catch (const std::exception& e) {
    Log::Exception("Building scene '" + name + "' threw: " + e.what());
  } catch (...) {
    Log::Exception("Building scene '" + name + "' threw an unknown exception");
  }
  EndBatch();
  loading_ = false;
  sceneLoaded_.Raise(*active_);
  // Picks up a load left pending when no frame is running. The request is moved out and cleared
  // first, so the nested call does not find it again.
  if (pendingLoad_ && !inFrame_) {
    std::string next = std::move(*pendingLoad_);
    pendingLoad_.reset();
    LoadSceneNow(next);
  }
}

}  // namespace engine
