// Loading the shipped level data as the main scene does before its first frame: every soul and
// mini-level record, the level order and its check (part of the start-up budget of 300 ms).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/app/Application.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/LevelManager.h"

static void BM_LoadShippedLevelData(benchmark::State& state) {
  std::string saves = (std::filesystem::temp_directory_path() / "sj-bench-XXXXXX").string();
  if (!mkdtemp(saves.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  engine::Application::SetPersistentDataPath(saves);  // never the player's saves
  engine::Resources::SetDataPath(std::string(SJ_SOURCE_DIR) + "/data");
  engine::Log::SetStderrEnabled(false);
  for (auto _ : state) {
    LevelManager manager;
    manager.LoadAll();
    benchmark::DoNotOptimize(manager.mainLevels.size());
  }
  engine::Log::SetStderrEnabled(true);
  std::filesystem::remove_all(saves);
}
BENCHMARK(BM_LoadShippedLevelData)->Unit(benchmark::kMillisecond);
