// Shared test fixtures: a temporary folder that removes itself, and a deterministic Engine
// (1/60 s frames on a virtual clock) whose saves go to such a folder.
#pragma once

#include <string>

#include "engine/app/Engine.h"

namespace sjtest {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

engine::EngineOptions DeterministicOptions(std::string firstScene = "");

// A deterministic Engine with preferences and saves in a fresh temporary folder.
class TestEngine {
 public:
  explicit TestEngine(engine::EngineOptions options = DeterministicOptions());
  engine::Engine& operator*() { return engine_; }
  engine::Engine* operator->() { return &engine_; }
  const TempDir& SaveDir() const { return dir_; }

 private:
  TempDir dir_;
  int setup_;
  engine::Engine engine_;
};

}  // namespace sjtest
