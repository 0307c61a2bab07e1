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

// Finds the game from the running test program through the Linux proc link: a test at
// build/tests/name leads to build/soul-judge. The working directory therefore does not matter.
std::string GameBinary() {
  return (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "soul-judge").string();
}

struct GameRun {
  // Stays -1 when the process could not be started, and is -1 too when it did not exit normally.
  int exitCode = -1;
  std::vector<std::string> lines;
  bool Has(const std::string& fragment) const {
    for (const auto& l : lines)
      if (l.find(fragment) != std::string::npos) return true;
    return false;
  }
  // Counts matching lines, not matches, so a fragment repeated within one line adds one.
  int Count(const std::string& fragment) const {
    int n = 0;
    for (const auto& l : lines) n += l.find(fragment) != std::string::npos ? 1 : 0;
    return n;
  }
  // Needs the whole line to be equal, which keeps out longer lines that merely contain the text.
  int CountExact(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line ? 1 : 0;
    return n;
  }
};

GameRun Launch(const std::string& saveDir, const std::string& extra, int seconds = 45) {
  GameRun run;
  // The error stream is merged into the output so that one pipe carries the complete log in order
  // of writing.
  const std::string command = GameBinary() + " --headless --seconds " + std::to_string(seconds) +
                              " --save-dir " + saveDir + " " + extra + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  std::string pending;
  while (fgets(buffer.data(), buffer.size(), pipe)) {
    // A read returns at most 4095 characters, so a longer line arrives in pieces and is joined
    // here until its line break comes.
    pending += buffer.data();
    if (!pending.empty() && pending.back() == '\n') {
      pending.pop_back();
      run.lines.push_back(pending);
      pending.clear();
    }
  }
  int status = pclose(pipe);
  // The raw status packs exit code and signal together; the code is valid just after a normal
  // exit.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

nlohmann::json Preferences(const std::string& saveDir) {
  std::ifstream in(saveDir + "/preferences.json");
  // With exceptions turned off, a missing or damaged file gives a discarded value instead of
  // throwing.
  return nlohmann::json::parse(in, nullptr, false);
}

class SoulJudgeRunTest : public ::testing::Test {
 protected:
  // A failure here skips the test body and prints the path that was tried.
  void SetUp() override { ASSERT_TRUE(fs::exists(GameBinary())) << GameBinary(); }
  // A new directory for each test makes its first launch a real first launch, and launches within
  // one test share the saved state.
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
  // Accepting is stored as 1; the offline test below denies and finds 2.
  EXPECT_EQ(prefs["ints"]["userConsent"], 1);

  // No consent option this time: the stored answer has to be enough to get into the game.
  GameRun second = Launch(saves_.Path(), "");
  ASSERT_EQ(second.exitCode, 0);
  EXPECT_TRUE(second.Has("<KX>AppInitializer (AppInitializer): Entering Game..."));
  EXPECT_EQ(second.CountExact("[info] SplashScreen"), 0);
  EXPECT_FALSE(second.Has("Opening Default Popup"));
  prefs = Preferences(saves_.Path());
  // The session count grows with each launch, while the splash value stays at 1 because its event
  // was not sent again.
  EXPECT_EQ(prefs["ints"]["SessionID"], 2);
  EXPECT_EQ(prefs["ints"]["SplashScreen"], 1);
}

// The whole start-up chain of a first launch: every SDK module it waits for reports, the main
// scene's loading screen starts the game, the analytics events are written, every event is in
// the catalogue; a second launch asks the player nothing.
TEST_F(SoulJudgeRunTest, AFirstLaunchReachesTheMainSceneWithEveryModuleReported) {
  GameRun first = Launch(saves_.Path(), "--consent accept", 30);
  ASSERT_EQ(first.exitCode, 0);
  for (const char* module :
       {"PrivacyPolicy", "DataUsageConsentManager", "Firebase Bridge", "Hoardly", "Tunara",
        "Bellrin", "Tracely", "Adlumen-Applovin", "Adlumen"}) {
    SCOPED_TRACE(module);
    // The text before and after the name makes the match exact, so Adlumen does not also count the
    // line of Adlumen-Applovin. A count of one rules out a missing report as well as a double one.
    EXPECT_EQ(first.Count(std::string("[info] ") + module + ": Initialization completed in"), 1);
  }
  EXPECT_TRUE(first.Has("Adlumen: Registering Service: ApplovinMediationService"));
  EXPECT_TRUE(first.Has("<KX>AppInitializer (AppInitializer): Entering Game..."));
  EXPECT_TRUE(first.Has("Level_Start_1"));  // the main scene's game loop started the first level
  EXPECT_FALSE(first.Has("did not report within"));
  EXPECT_FALSE(first.Has("did not start"));
  EXPECT_FALSE(first.Has("not reached"));
  EXPECT_FALSE(first.Has("not found in Tracely.Config.events"));
  EXPECT_EQ(first.Count("is not built into this game yet: the start goes on without it."), 1)
      << "only the audio-ad glue";
  std::ifstream events(saves_.Path() + "/analytics-events.jsonl");
  std::string line;
  int written = 0;
  while (std::getline(events, line)) written += !line.empty();
  // The events file holds one entry per line, and blank lines are not counted.
  EXPECT_GT(written, 0);

  GameRun second = Launch(saves_.Path(), "", 30);
  ASSERT_EQ(second.exitCode, 0);
  EXPECT_TRUE(second.Has("Entering Game..."));
  EXPECT_FALSE(second.Has("Opening Default Popup"));
  EXPECT_EQ(second.CountExact("[info] SplashScreen"), 0);
}

TEST_F(SoulJudgeRunTest, OfflineStartReachesTheMainSceneAndSaysWhatWasNotReached) {
  GameRun run = Launch(saves_.Path(), "--offline --consent deny");
  ASSERT_EQ(run.exitCode, 0);
  EXPECT_TRUE(run.Has("Entering Game..."));
  EXPECT_TRUE(run.Has("Level_Start_1"));
  EXPECT_TRUE(run.Has("Firebase Authentication not reached"));
  EXPECT_TRUE(run.Has("Firebase Bridge not reached: the device is offline"));
  // One plain line for each outside service of the chain.
  for (const char* service :
       {"Firebase Authentication", "Firebase Bridge", "Tunara", "Tracely", "Adlumen"}) {
    SCOPED_TRACE(service);
    // Either of two components may report a service, so both counts are added. The sum of one
    // means that someone reported it and that nobody repeated it.
    EXPECT_EQ(run.Count(std::string("[info] <KX>") + "AppManager (AppManager): " + service +
                        " not reached") +
                  run.Count(std::string("[info] <KX>AppInitializer (AppInitializer): ") + service +
                            " not reached"),
              1);
  }
  // Being offline must end each wait with a report; running into the time limit would also reach
  // the game, but late.
  EXPECT_FALSE(run.Has("did not report within"));
  EXPECT_EQ(Preferences(saves_.Path())["ints"]["userConsent"], 2);
}

}  // namespace
