// Scenes are built by code registered under a name. LoadScene (single mode) destroys the
// objects of the active scene, except those moved to the persistent scene by
// GameObject::DontDestroyOnLoad, then runs the new scene's builder; its objects wake together
// once the builder returns (see Component.h). Called inside a frame, the load happens at the end
// of that frame; outside a frame (start-up, tests), at once. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class GameObject;

class Scene {
 public:
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  const std::string& Name() const { return name_; }
  std::vector<GameObject*> Roots() const;
  size_t RootCount() const { return roots_.size(); }
  bool IsPersistent() const { return persistent_; }
  // The active scene, then the persistent one. Empty without an Engine.
  static std::vector<Scene*> Loaded();

 private:
  friend class World;
  friend class GameObject;
  Scene(std::string name, bool persistent);
  std::string name_;
  bool persistent_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  // Process-wide registry of scene builders; registering a name again replaces its builder.
  static void Register(std::string name, Builder build);
  static bool IsRegistered(std::string_view name);
  // Returns false (with an error in the log) for an unknown name.
  static bool LoadScene(std::string_view name);
  static Scene* GetActiveScene();
  // Raised after a scene's objects are awake and enabled, before their Start.
  static Connection OnSceneLoaded(std::function<void(Scene&)> listener);
};

}  // namespace engine
