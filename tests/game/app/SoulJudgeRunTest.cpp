// Runs the built soul-judge headless, as a player's launches would go, and reads its log and
// its saved preferences.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TestEngine.h"

namespace {

namespace fs = std::filesystem;

std::string GameBinary() {
  return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "soul-judge").string();
}

struct GameRun {
  int exitCode = -1;
  std::vector<std::string> lines;
  bool Has(const std::string& fragment) const {
    for (const auto& l : lines)
      if (l.find(fragment) != std::string::npos) return true;
    return false;
  }
  int CountExact(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line ? 1 : 0;
    return n;
  }
};

GameRun Launch(const std::string& saveDir, const std::string& extra) {
  GameRun run;
  const std::string command =
      GameBinary() + " --headless --seconds 45 --save-dir " + saveDir + " " + extra + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  std::string pending;
  while (fgets(buffer.data(), buffer.size(), pipe)) {
    pending += buffer.data();
    if (!pending.empty() && pending.back() == '\n') {
      pending.pop_back();
      run.lines.push_back(pending);
      pending.clear();
    }
  }
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

nlohmann::json Preferences(const std::string& saveDir) {
  std::ifstream in(saveDir + "/preferences.json");
  return nlohmann::json::parse(in, nullptr, false);
}

class SoulJudgeRunTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(fs::exists(GameBinary())) << GameBinary(); }
  sjtest::TempDir saves_;
};

TEST_F(SoulJudgeRunTest, SecondLaunchCountsTheSessionAndAsksNothing) {
  GameRun first = Launch(saves_.Path(), "--consent accept");
  ASSERT_EQ(first.exitCode, 0);
  EXPECT_TRUE(first.Has("<KX>AppInitializer (AppInitializer): Entering Game..."));
  EXPECT_EQ(first.CountExact("[info] SplashScreen"), 1);
  EXPECT_TRUE(first.Has("Opening Default Popup"));
  EXPECT_TRUE(first.Has("Level_Start_1"));  // the game loop started the first level
  nlohmann::json prefs = Preferences(saves_.Path());
  EXPECT_EQ(prefs["ints"]["SessionID"], 1);
  EXPECT_EQ(prefs["ints"]["SplashScreen"], 1);
  EXPECT_EQ(prefs["ints"]["userConsent"], 1);

  GameRun second = Launch(saves_.Path(), "");
  ASSERT_EQ(second.exitCode, 0);
  EXPECT_TRUE(second.Has("<KX>AppInitializer (AppInitializer): Entering Game..."));
  EXPECT_EQ(second.CountExact("[info] SplashScreen"), 0);
  EXPECT_FALSE(second.Has("Opening Default Popup"));
  prefs = Preferences(saves_.Path());
  EXPECT_EQ(prefs["ints"]["SessionID"], 2);
  EXPECT_EQ(prefs["ints"]["SplashScreen"], 1);
}

TEST_F(SoulJudgeRunTest, OfflineStartReachesTheMainSceneAndSaysWhatWasNotReached) {
  GameRun run = Launch(saves_.Path(), "--offline --consent deny");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.Has("Entering Game..."));
  EXPECT_TRUE(run.Has("Level_Start_1"));
  EXPECT_TRUE(run.Has("Firebase Authentication not reached"));
  EXPECT_TRUE(run.Has("Firebase Bridge not reached: the device is offline"));
  EXPECT_FALSE(run.Has("did not report within"));
  EXPECT_EQ(Preferences(saves_.Path())["ints"]["userConsent"], 2);
}

}  // namespace
