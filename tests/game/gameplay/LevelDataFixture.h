// A data folder of level resources written by the test, made the resources' data folder while
// the fixture lives, with a deterministic engine whose saves go to a temporary folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/LevelManager.h"
#include "support/TestEngine.h"

namespace sjtest {

class LevelDataFixture {
 public:
  LevelDataFixture() : previous_(engine::Resources::DataPath()) {
    engine::Resources::SetDataPath(data_.Path());
  }
  ~LevelDataFixture() { engine::Resources::SetDataPath(previous_); }

  void Write(const std::string& relative, const std::string& text) const {
    std::filesystem::path p = std::filesystem::path(data_.Path()) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  void Remove(const std::string& relative) const {
    std::filesystem::remove_all(std::filesystem::path(data_.Path()) / relative);
  }

  // A soul with its skeleton data and its animation folder.
  void WriteSoul(const std::string& name, int questions = 3) const {
    std::string json = "{\"characterName\": \"" + name +
                       "\", \"maxAnswerPoint\": 10, \"animationPath\": \"Animations/" + name +
                       "/Refs\", \"animationSkeleton\": \"Animations/" + name +
                       "/Skeleton\", \"questions\": [";
    for (int k = 0; k < questions; ++k)
      json +=
          std::string(k ? ", " : "") + "{\"questionText\": \"Deed " + std::to_string(k + 1) + "\"}";
    Write("Levels/" + name + ".json", json + "]}");
    Write("Animations/" + name + "/Skeleton.json",
          "{\"name\": \"" + name + "\", \"animations\": [{\"name\": \"idle\"}]}");
    Write("Animations/" + name + "/Refs/00_Idle.json",
          "{\"skeleton\": \"Animations/" + name + "/Skeleton\", \"animation\": \"idle\"}");
  }

  void WriteOrder(const std::vector<std::string>& levels) const {
    std::string json = "{\"levels\": [";
    for (size_t i = 0; i < levels.size(); ++i) json += (i ? ", \"" : "\"") + levels[i] + "\"";
    Write("LevelOrder/LevelOrder.json", json + "]}");
  }

  // A LevelManager on a new object: it loads the data as it wakes.
  LevelManager* CreateLevelManager() {
    return engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
  }

  TestEngine& Engine() { return engine_; }

 private:
  TempDir data_;
  std::string previous_;
  TestEngine engine_;
};

}  // namespace sjtest
