/*
 * Creates self-removing temporary folders and fixed-frame options, and sets up engines that save
 * there.
 */
#include "support/TestEngine.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/app/Application.h"

namespace sjtest {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "sj-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // Passing ec keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

engine::EngineOptions DeterministicOptions(std::string firstScene) {
  engine::EngineOptions o;
  o.deterministic = true;
  o.frameSeconds = 1.0 / 60.0;
  o.firstScene = std::move(firstScene);
  o.runStartupHooks = false;
  return o;
}

// Members initialize in declaration order, so setup_ sets the data path after dir_ exists and
// before engine_ is constructed.
TestEngine::TestEngine(engine::EngineOptions options)
    : setup_((engine::Application::SetPersistentDataPath(dir_.Path()), 0)), engine_(options) {}

}  // namespace sjtest
