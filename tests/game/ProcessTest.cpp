// Runs the built soul-judge itself, as a player or a script would: exit codes, signals, the
// save folder and the log, which an in-process test cannot see (static destructors, threads
// still running at exit, the process's own start and end).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/LocalHttpServer.h"
#include "support/TestEngine.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using testsupport::HttpRoute;
using testsupport::LocalHttpServer;

struct Exit {
  bool signaled = false;
  int code = -1;  // the exit code, or the signal number when signaled
  std::string log;
  double seconds = 0;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Starts the binary with its output (stdout and stderr) in logPath.
pid_t Spawn(const std::vector<std::string>& args, const std::string& logPath) {
  std::vector<char*> argv;
  std::string binary = SJ_GAME_BINARY;
  argv.push_back(binary.data());
  std::vector<std::string> copy = args;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

Exit Reap(pid_t pid, const std::string& logPath) {
  Exit e;
  int status = 0;
  if (pid <= 0 || waitpid(pid, &status, 0) != pid) return e;
  e.signaled = WIFSIGNALED(status);
  e.code = e.signaled ? WTERMSIG(status) : WEXITSTATUS(status);
  e.log = ReadFile(logPath);
  return e;
}

// Runs every command line, at most `parallel` at a time; the results in the same order.
std::vector<Exit> RunAll(const std::vector<std::vector<std::string>>& runs, const std::string& dir,
                         size_t parallel) {
  std::vector<Exit> results(runs.size());
  std::vector<std::pair<pid_t, size_t>> running;
  std::vector<std::chrono::steady_clock::time_point> started(runs.size());
  auto log = [&](size_t i) { return dir + "/run" + std::to_string(i) + ".log"; };
  auto reapOne = [&] {
    int status = 0;
    pid_t pid = waitpid(-1, &status, 0);
    for (auto it = running.begin(); it != running.end(); ++it) {
      if (it->first != pid) continue;
      Exit& e = results[it->second];
      e.signaled = WIFSIGNALED(status);
      e.code = e.signaled ? WTERMSIG(status) : WEXITSTATUS(status);
      e.log = ReadFile(log(it->second));
      e.seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started[it->second])
              .count();
      running.erase(it);
      return;
    }
  };
  for (size_t i = 0; i < runs.size(); ++i) {
    while (running.size() >= parallel) reapOne();
    started[i] = std::chrono::steady_clock::now();
    pid_t pid = Spawn(runs[i], log(i));
    EXPECT_GT(pid, 0) << "could not start " << SJ_GAME_BINARY;
    if (pid > 0) running.emplace_back(pid, i);
  }
  while (!running.empty()) reapOne();
  return results;
}

Exit RunOne(const std::vector<std::string>& args, const std::string& dir) {
  return RunAll({args}, dir, 1).front();
}

// A copy of the game's resources whose consent and privacy modules start on their own and
// whose outside hosts are on this machine: the regulation lookup and the legal documents at
// `host`, the network clock at a closed local port with a short wait.
std::string DataWithModulesEnabled(const sjtest::TempDir& dir, const std::string& host) {
  const std::string data = dir.File("data");
  fs::copy(std::string(SJ_SOURCE_DIR) + "/data", data, fs::copy_options::recursive);
  auto edit = [&](const std::string& name, auto change) {
    const std::string path = data + "/Config/" + name + ".json";
    nlohmann::json json = nlohmann::json::parse(ReadFile(path));
    change(json);
    std::ofstream(path) << json.dump(2);
  };
  edit("DataUsageConsentConfig", [&](nlohmann::json& j) {
    j["AutoInitialize"] = true;
    j["DataRegulationLookupService"]["host"] = host;
  });
  edit("PrivacyPolicyConfig", [](nlohmann::json& j) { j["AutoInitialize"] = true; });
  edit("TermsAndPrivacyConfig", [&](nlohmann::json& j) { j["documentHost"] = host; });
  edit("DateTimeUtilityConfig", [](nlohmann::json& j) {
    j["Host"] = "127.0.0.1";
    j["Port"] = 9;  // discard: nothing answers
    j["ReceiveTimeoutSeconds"] = 0.2;
  });
  return data;
}

std::string Describe(const Exit& e) {
  return (e.signaled ? "signal " : "exit ") + std::to_string(e.code) + "\n" + e.log;
}

// Short headless runs, many at once: none may die of a signal or end with an error, also when
// web requests, the network clock and the stand-ins' threads are busy at quit.
TEST(Process, HundredsOfShortHeadlessRunsEndCleanlyWithRequestsInFlight) {
  sjtest::TempDir dir;
  LocalHttpServer server;
  HttpRoute silent;
  silent.neverAnswer = true;
  server.Route("/api/v1/user-lookup", silent);
  // https: the requests are inside TLS (OpenSSL) when the run ends.
  const std::string data =
      DataWithModulesEnabled(dir, "https://127.0.0.1:" + std::to_string(server.Port()));
  std::vector<std::vector<std::string>> runs;
  for (int i = 0; i < 200; ++i) {
    const std::string saves = dir.File("saves" + std::to_string(i));
    if (i % 2 == 0)
      runs.push_back({"--headless", "--frames", "1", "--data", data, "--save-dir", saves,
                      "--log-level", "none"});
    else
      runs.push_back({"--headless", "--seconds", "2", "--consent", "accept", "--data", data,
                      "--save-dir", saves, "--log-level", "info"});
  }
  std::vector<Exit> results = RunAll(runs, dir.Path(), 16);
  int bad = 0;
  for (size_t i = 0; i < results.size(); ++i) {
    if (!results[i].signaled && results[i].code == 0) continue;
    if (++bad <= 3) ADD_FAILURE() << "run " << i << ": " << Describe(results[i]);
  }
  EXPECT_EQ(bad, 0) << "of " << results.size() << " runs";
  // The long runs really had the lookup in flight at quit: it was cancelled, not answered.
  EXPECT_NE(results[1].log.find("cancelled"), std::string::npos) << results[1].log;
}

// The lookup answered at once by a server on this machine always beats the 7 s race, however
// fast the virtual clock could run.
TEST(Process, AConsentLookupAnsweredAtOnceWinsTheRaceInEveryHeadlessRun) {
  sjtest::TempDir dir;
  LocalHttpServer server;
  server.Route("/api/v1/user-lookup", {200, R"({"identifier":"gdpr","country":"DE"})"});
  const std::string data =
      DataWithModulesEnabled(dir, "http://127.0.0.1:" + std::to_string(server.Port()));
  std::vector<std::vector<std::string>> runs;
  for (int i = 0; i < 20; ++i)
    runs.push_back({"--headless", "--seconds", "10", "--consent", "accept", "--data", data,
                    "--save-dir", dir.File("saves" + std::to_string(i))});
  std::vector<Exit> results = RunAll(runs, dir.Path(), 10);
  int won = 0;
  for (const Exit& e : results) {
    EXPECT_FALSE(e.signaled || e.code != 0) << Describe(e);
    bool win = e.log.find("User Area: EuropeEconomicArea") != std::string::npos &&
               e.log.find("GDPR fetching timeout") == std::string::npos;
    if (win) ++won;
  }
  EXPECT_EQ(won, 20);
  EXPECT_EQ(server.RequestCount("/api/v1/user-lookup"), 20);
}

// A lookup that never answers loses the race at 7 s of game time, and that is 7 s of real time
// too: the clock waits while the request is in flight. With nothing in flight 10 s of headless
// game take a moment.
TEST(Process, ANeverAnsweringLookupTimesOutAtSevenSecondsOfGameAndRealTime) {
  sjtest::TempDir dir;
  LocalHttpServer server;
  HttpRoute silent;
  silent.neverAnswer = true;
  server.Route("/api/v1/user-lookup", silent);
  const std::string data =
      DataWithModulesEnabled(dir, "http://127.0.0.1:" + std::to_string(server.Port()));
  Exit slow = RunAll({{"--headless", "--seconds", "7.1", "--consent", "accept", "--data", data,
                       "--save-dir", dir.File("a")}},
                     dir.Path(), 1)
                  .front();
  ASSERT_FALSE(slow.signaled || slow.code != 0) << Describe(slow);
  EXPECT_NE(slow.log.find("GDPR fetching timeout"), std::string::npos) << slow.log;
  EXPECT_GE(slow.seconds, 7.0);

  Exit idle = RunAll({{"--headless", "--seconds", "10", "--offline", "--save-dir", dir.File("b"),
                       "--log-level", "none"}},
                     dir.Path(), 1)
                  .front();
  ASSERT_FALSE(idle.signaled || idle.code != 0) << Describe(idle);
  EXPECT_LT(idle.seconds, 5.0) << "10 s of game with nothing pending ran at real speed";
}

// Command lines the game does not understand end at once with one line that names the fault,
// the usage hint and exit 2; none starts the game (no "Runner:" line, no save folder).
TEST(Process, BadCommandLinesEndWithOneLineAndExitTwoWithoutStarting) {
  sjtest::TempDir dir;
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--frame", "10"}, "unknown option --frame"},
      {{"--headless", "extra"}, "stray argument 'extra'"},
      {{"--seconds", "nan"}, "--seconds needs a number"},
      {{"--seconds", "inf"}, "--seconds needs a number"},
      {{"--consent", "yes"}, "--consent takes accept or deny, not 'yes'"},
      {{"--screenshot-size", "0x5"}, "--screenshot-size needs WIDTHxHEIGHT"},
      {{"--screenshot", "/proc/none/shot.png"}, "--screenshot cannot write"},
      {{"--language"}, "--language needs a value (CODE)"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const std::string saves = dir.File("saves" + std::to_string(i));
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--headless", "--frames", "1", "--save-dir", saves});
    Exit e = RunOne(args, dir.Path());
    SCOPED_TRACE(c.message);
    EXPECT_FALSE(e.signaled);
    EXPECT_EQ(e.code, 2);
    EXPECT_EQ(e.log.rfind("soul-judge: ", 0), 0u) << e.log;
    EXPECT_EQ(std::count(e.log.begin(), e.log.end(), '\n'), 1) << e.log;
    EXPECT_NE(e.log.find(c.message), std::string::npos) << e.log;
    EXPECT_NE(e.log.find("(see --help)"), std::string::npos) << e.log;
    EXPECT_FALSE(fs::exists(saves)) << "the game started";
  }
}

// A save folder that takes no files is found out at start, not when saving at quit.
TEST(Process, AnUnwritableSaveFolderEndsTheRunAtStart) {
  sjtest::TempDir dir;
  Exit e = RunOne({"--headless", "--frames", "1", "--save-dir", "/proc"}, dir.Path());
  EXPECT_FALSE(e.signaled);
  EXPECT_EQ(e.code, 1);
  EXPECT_NE(e.log.find("soul-judge: cannot write to the save folder /proc"), std::string::npos)
      << e.log;
  EXPECT_EQ(e.log.find("Runner:"), std::string::npos) << "the game started";
}

// Two games on one save folder would overwrite each other's saves: the second one says so and
// ends; the first goes on and ends cleanly.
TEST(Process, ASecondGameOnTheSameSaveFolderRefusesToRun) {
  sjtest::TempDir dir;
  const std::string saves = dir.File("saves");
  const std::string firstLog = dir.File("first.log");
  pid_t first = Spawn({"--headless", "--save-dir", saves, "--log-level", "none"}, firstLog);
  ASSERT_GT(first, 0);
  // Wait until the first one holds the lock (bounded: a broken build fails, not hangs).
  bool held = false;
  for (int i = 0; i < 500 && !held; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    int fd = ::open((saves + "/soul-judge.lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) continue;
    held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
  }
  EXPECT_TRUE(held);
  Exit second = RunOne({"--headless", "--frames", "1", "--save-dir", saves}, dir.Path());
  EXPECT_FALSE(second.signaled);
  EXPECT_EQ(second.code, 1);
  EXPECT_NE(second.log.find("is in use by another soul-judge"), std::string::npos) << second.log;
  EXPECT_EQ(second.log.find("Runner:"), std::string::npos) << "the second game started";
  ::kill(first, SIGTERM);
  Exit firstExit = Reap(first, firstLog);
  EXPECT_FALSE(firstExit.signaled) << Describe(firstExit);
  EXPECT_EQ(firstExit.code, 0) << Describe(firstExit);
  // Once the first has ended the folder is free again.
  Exit third = RunOne({"--headless", "--frames", "1", "--save-dir", saves, "--log-level", "none"},
                      dir.Path());
  EXPECT_EQ(third.code, 0) << Describe(third);
}

}  // namespace
