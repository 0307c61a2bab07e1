/*
 * Walks modules and bridges through their lifecycle: start conditions, results reported late or
 * twice, waiting callbacks, log lines and the automatic restart after going online. A typical test
 * installs a settings asset, sets the network, registers callbacks, calls Initialize and then
 * checks state, reason and captured log. TestModule can hold its result back, so a test decides
 * when Report ends the run. Reachability is global and units live for the whole run, so each test
 * takes unused tags, and tests that go offline bring the network back before they end.
 */
#include "framework/core/Module.h"

#include <gtest/gtest.h>

#include <regex>

#include "engine/Log.h"
#include "support/TestEngine.h"
#include "tests/framework/core/ModuleTestSupport.h"

using namespace testkit;
using engine::LogCapture;
using engine::LogChannel;
using Managers::NetworkReachability;
using IR = InitializationResult;
using FR = FailureReason;

namespace {

// Taken from the logger itself, so the expected lines match whatever identifier the test process
// runs under.
std::string AppId() {
  return CorvellaGames::Utilities::Logger::ApplicationIdentifier();
}

// Copy of all that one run produced, so checks still hold if the unit restarts later.
struct Outcome {
  IR state;
  FR reason;
  int bodyRuns;
  std::vector<IR> readyCalls;
  std::vector<engine::LogRecord> lines;
};

template <class Unit>
Outcome Observe(Unit& unit, int initializeCalls, LogCapture& capture) {
  // The callback refers to this local, so the unit must reach a final state within the Initialize
  // calls below. WhenReady callbacks fire once, so a later restart of the unit does not reach it.
  Outcome o{};
  unit.WhenReady([&o](IR r) { o.readyCalls.push_back(r); });
  for (int i = 0; i < initializeCalls; ++i) unit.Initialize();
  o.state = unit.State().Value();
  o.reason = unit.FailureReason();
  o.bodyRuns = unit.bodyRuns;
  o.lines = capture.Records();
  return o;
}

// Without an asset the path stays unknown to the reader, which is how a missing file is simulated.
// The scope and the capture must both live until Observe has returned, because the config is read
// and the lines are written during Initialize.
template <int N>
Outcome RunModule(std::optional<std::string> asset, NetworkReachability net,
                  int initializeCalls = 1) {
  std::map<std::string, std::string> assets;
  if (asset) assets[TestModule<N>::AssetPath()] = *asset;
  AssetScope scope(assets);
  SetNetwork(net);
  LogCapture capture;
  return Observe(TestModule<N>::Instance(), initializeCalls, capture);
}

// Bridges have no settings asset, so the network is the only condition that varies.
template <int N>
Outcome RunBridge(NetworkReachability net) {
  SetNetwork(net);
  LogCapture capture;
  return Observe(TestBridge<N>::Instance(), 1, capture);
}

// Compares the channel and the whole text, including the identifier on the second line of the
// message.
bool HasLine(const Outcome& o, LogChannel channel, const std::string& text) {
  for (const auto& r : o.lines)
    if (r.channel == channel && r.text == text) return true;
  return false;
}

// Matches part of a line on whichever channel, for messages that end in a duration no test can
// predict exactly.
bool Mentions(const Outcome& o, const std::string& fragment) {
  for (const auto& r : o.lines)
    if (r.text.find(fragment) != std::string::npos) return true;
  return false;
}

constexpr auto Offline = NetworkReachability::NotReachable;
constexpr auto Online = NetworkReachability::ReachableViaLocalAreaNetwork;

}  // namespace

TEST(ModuleStateMachine, EndsInTheStateAndReasonOfEachStartCondition) {
  // Each run is a function, so a unit starts only when the loop reaches its case and not while the
  // table is being built.
  struct Case {
    const char* name;
    std::function<Outcome()> run;
    IR state;
    FR reason;
    int bodyRuns;
    std::string prefix;  // logger name
  } cases[] = {
      {"missing asset", [] { return RunModule<1>(std::nullopt, Online); }, IR::FailedToInitialize,
       FR::InvalidConfig, 0, "TestModule1"},
      {"malformed asset", [] { return RunModule<2>("{not json", Online); }, IR::FailedToInitialize,
       FR::InvalidConfig, 0, "TestModule2"},
      {"field of the wrong type", [] { return RunModule<3>(R"({"Enabled": "yes"})", Online); },
       IR::FailedToInitialize, FR::InvalidConfig, 0, "TestModule3"},
      {"disabled", [] { return RunModule<4>(R"({"Enabled": false})", Online); },
       IR::FailedToInitialize, FR::Disabled, 0, "TestModule4"},
      {"online", [] { return RunModule<5>(R"({"InternetRequired": true})", Online); },
       IR::Initialized, FR::Unknown, 1, "TestModule5"},
      {"offline, internet not required", [] { return RunModule<6>("{}", Offline); },
       IR::Initialized, FR::Unknown, 1, "TestModule6"},
      {"offline, internet required",
       [] { return RunModule<7>(R"({"InternetRequired": true})", Offline); },
       IR::FailedToInitialize, FR::NoInternet, 0, "TestModule7"},
      {"bridge offline", [] { return RunBridge<8>(Offline); }, IR::FailedToInitialize,
       FR::NoInternet, 0, "TestBridge8"},
      {"bridge online", [] { return RunBridge<9>(Online); }, IR::Initialized, FR::Unknown, 1,
       "TestBridge9"},
      {"second Initialize()", [] { return RunModule<10>("{}", Online, 2); }, IR::Initialized,
       FR::Unknown, 1, "TestModule10"},
  };
  // Log messages carry the application identifier in brackets on a line of their own, so exact
  // comparisons need it appended.
  const std::string suffix = "\n[" + AppId() + "]";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A later case that goes online can restart units left offline by earlier ones. That does no
    // harm to the checks, since each Outcome is a copy that has been compared by then.
    Outcome o = c.run();
    EXPECT_EQ(o.state, c.state);
    EXPECT_EQ(o.reason, c.reason);
    EXPECT_EQ(o.bodyRuns, c.bodyRuns);
    ASSERT_EQ(o.readyCalls.size(), 1u);  // every case reaches a final state, reported once
    EXPECT_EQ(o.readyCalls[0], c.state);
    // The starting line is written only when the body is about to run, so a bad config, a disabled
    // module or a missing connection leaves no such line.
    EXPECT_EQ(Mentions(o, "Initializing..."), c.bodyRuns > 0);
    if (c.state == IR::Initialized) {
      EXPECT_TRUE(HasLine(o, LogChannel::Plain, c.prefix + ": Initializing..." + suffix));
      EXPECT_TRUE(Mentions(o, c.prefix + ": Initialization completed in "));
    } else {
      EXPECT_TRUE(Mentions(o, c.prefix + ": Initialization failed with reason: " +
                                  ToString(c.reason) + ". It took "));
    }
  }
  // Puts the shared reachability back for the tests that follow, whatever the last case used.
  SetNetwork(Online);
}

TEST(ModuleStateMachine, OfflineLinesAreAWarningForModulesAndAnErrorForBridges) {
  const std::string line =
      ": App is offline, will initialize again after being online.\n[" + AppId() + "]";
  // The text is the same for both kinds of unit; only the channel differs.
  Outcome module = RunModule<20>(R"({"InternetRequired": true})", Offline);
  Outcome bridge = RunBridge<21>(Offline);
  EXPECT_TRUE(HasLine(module, LogChannel::Warning, "TestModule20" + line));
  EXPECT_TRUE(HasLine(bridge, LogChannel::Error, "TestBridge21" + line));
  SetNetwork(Online);
}

TEST(ModuleStateMachine, ASecondInitializeOnlyLogsTheErrorWhileRunningAndAfterTheEnd) {
  AssetScope scope({{TestModule<30>::AssetPath(), "{}"}});
  auto& m = TestModule<30>::Instance();
  m.report.reset();  // stays Initializing until Report
  LogCapture capture;
  m.Initialize();
  m.Initialize();
  EXPECT_EQ(m.State().Value(), IR::Initializing);
  // The duration stays at zero until a final result arrives.
  EXPECT_DOUBLE_EQ(m.InitializationDuration(), 0.0);
  m.Report(IR::FailedToInitialize);
  // A failed module cannot be started again by hand either: the body count stays at 1 and only the
  // error is logged.
  m.Initialize();
  EXPECT_EQ(m.bodyRuns, 1);
  EXPECT_EQ(m.State().Value(), IR::FailedToInitialize);
  // One line from the call made while Initializing and one from the call made after the failure.
  EXPECT_EQ(capture.Count("TestModule30: Initialization already started or done!"), 2u);
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "Initialization already started or done!"));
}

TEST(ModuleStateMachine, ReportingInitializingLogsNoClosingLineAndWhenReadyKeepsWaiting) {
  AssetScope scope({{TestModule<31>::AssetPath(), "{}"}});
  auto& m = TestModule<31>::Instance();
  // Reporting Initializing is not a final result, so the waiting callback has to stay registered.
  m.report = IR::Initializing;
  std::vector<IR> ready;
  m.WhenReady([&](IR r) { ready.push_back(r); });
  LogCapture capture;
  m.Initialize();
  EXPECT_TRUE(ready.empty());
  EXPECT_FALSE(capture.Contains("Initialization completed"));
  m.Report(IR::Initialized);
  m.Report(IR::FailedToInitialize);  // a second final state changes the state again
  // The first final state used up the callback, so the later failure changes the state without
  // calling it again.
  EXPECT_EQ(ready, std::vector<IR>{IR::Initialized});
  EXPECT_EQ(m.State().Value(), IR::FailedToInitialize);
  EXPECT_TRUE(capture.Contains("Initialization completed"));
  // Report passes on a state and no reason, so the reason is still Unknown.
  EXPECT_TRUE(capture.Contains("Initialization failed with reason: Unknown"));
}

TEST(ModuleStateMachine, WhenReadyAndWhenInitializedCallOnceAndAtOnceWhenFinal) {
  AssetScope scope({{TestModule<32>::AssetPath(), "{}"}});
  auto& m = TestModule<32>::Instance();
  m.report.reset();
  int ready = 0, initialized = 0;
  auto onReady = [&](IR) { ++ready; };
  m.WhenReady(onReady);
  m.WhenReady(onReady);  // registered twice: called twice
  // An empty callback is accepted and adds nothing to the counts below.
  m.WhenReady(nullptr);
  m.WhenInitialized([&] { ++initialized; });
  m.Initialize();
  m.Report(IR::Initialized);
  // The repeated result finds no callbacks left, so ready stays at 2, one for each registration,
  // and initialized at 1.
  m.Report(IR::Initialized);
  EXPECT_EQ(ready, 2);
  EXPECT_EQ(initialized, 1);
  // The module is already final, so both registrations call back before returning: ready goes from
  // 2 to 3 and initialized from 1 to 2.
  m.WhenReady(onReady);
  m.WhenInitialized([&] { ++initialized; });
  EXPECT_EQ(ready, 3);
  EXPECT_EQ(initialized, 2);
  EXPECT_TRUE(m.Ready());
}

TEST(ModuleStateMachine, WhenInitializedOnAFailedModuleWaitsForALaterSuccess) {
  AssetScope scope({{TestModule<33>::AssetPath(), "{}"}});
  auto& m = TestModule<33>::Instance();
  m.report.reset();
  int initialized = 0;
  m.Initialize();
  m.Report(IR::FailedToInitialize);
  // Registered after the failure. WhenReady would call at once here, but WhenInitialized accepts
  // only success and keeps waiting.
  m.WhenInitialized([&] { ++initialized; });
  EXPECT_EQ(initialized, 0);
  m.Report(IR::Initialized);
  EXPECT_EQ(initialized, 1);
}

TEST(ModuleLateRestart, StartsAgainWhenOnlineWithTheLateLinesAndFiresEachWaitOnce) {
  AssetScope scope({{TestModule<40>::AssetPath(), R"({"InternetRequired": true})"}});
  SetNetwork(Offline);
  auto& m = TestModule<40>::Instance();
  std::vector<IR> states, ready;
  int initialized = 0;
  // Subscribing delivers the current state immediately, which explains the first NotInitialized in
  // the list checked below.
  m.State().Subscribe([&](bool, IR s) { states.push_back(s); });
  m.WhenReady([&](IR r) { ready.push_back(r); });
  m.WhenInitialized([&] { ++initialized; });
  LogCapture capture;
  m.Initialize();
  EXPECT_EQ(m.FailureReason(), FR::NoInternet);
  EXPECT_EQ(ready, std::vector<IR>{IR::FailedToInitialize});
  EXPECT_EQ(initialized, 0);
  EXPECT_FALSE(m.LateInitialized());

  SetNetwork(Offline);  // unchanged: no event, no restart
  EXPECT_EQ(m.bodyRuns, 0);
  // Mobile data counts as online too. The restart runs inside this call, so its effects can be
  // checked on the next line.
  SetNetwork(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(m.bodyRuns, 1);
  EXPECT_TRUE(m.LateInitialized());
  EXPECT_EQ(m.State().Value(), IR::Initialized);
  // The failure already used up the WhenReady callback, while the WhenInitialized callback was
  // still waiting and fires now.
  EXPECT_EQ(ready, std::vector<IR>{IR::FailedToInitialize});
  EXPECT_EQ(initialized, 1);
  // Three states from the subscription and the offline attempt, then three from the restart, which
  // goes back through NotInitialized before it begins.
  EXPECT_EQ(states, (std::vector<IR>{IR::NotInitialized, IR::Initializing, IR::FailedToInitialize,
                                     IR::NotInitialized, IR::Initializing, IR::Initialized}));

  const std::string id = AppId();
  EXPECT_TRUE(
      capture.Contains(LogChannel::Plain, "TestModule40: LateInitializing...\n[" + id + "]"));
  // The duration varies, so a pattern stands in its place. regex_match needs the whole text to
  // fit, including the space after the bracketed identifier.
  std::regex closing("TestModule40: Late Initialization completed in [0-9.eE+-]+ seconds\\.\n\\[" +
                     id + "\\] ");
  bool found = false;
  for (const auto& line : capture.Lines()) found = found || std::regex_match(line, closing);
  EXPECT_TRUE(found);
  EXPECT_TRUE(
      capture.Contains("TestModule40: Initialization failed with reason: NoInternet. It took "));

  // The listener went with the restart: a later change does not start it again.
  SetNetwork(Offline);
  SetNetwork(Online);
  EXPECT_EQ(m.bodyRuns, 1);
}

TEST(ModuleStateMachine, TheClosingLineMeasuresTheEnginesRealTimeClock) {
  // Deterministic: 12 s of virtual real time pass in a few milliseconds of wall time.
  engine::EngineOptions options = sjtest::DeterministicOptions();
  // Each step advances the virtual clock by half a second, so the 24 steps below make 24 x 0.5 =
  // 12 seconds.
  options.frameSeconds = 0.5;
  sjtest::TestEngine engine(options);
  SetNetwork(Online);
  AssetScope scope({{TestModule<74>::AssetPath(), "{}"}});
  auto& m = TestModule<74>::Instance();
  // With no result to report, the module stays Initializing while the frames pass.
  m.report = std::nullopt;
  LogCapture capture;
  m.Initialize();
  for (int i = 0; i < 24; ++i) engine->Step();
  m.Report(IR::Initialized);
  std::regex closing("TestModule74: Initialization completed in ([0-9.eE+-]+) seconds\\.\n.*");
  std::smatch match;
  bool found = false;
  for (const auto& line : capture.Lines()) {
    if (std::regex_match(line, match, closing)) {
      found = true;
      // The tolerance is slightly more than one frame of 0.5 seconds, which allows for the clock
      // being sampled a frame earlier or later.
      EXPECT_NEAR(std::stod(match[1]), 12.0, 0.6) << line;
    }
  }
  EXPECT_TRUE(found);
}

TEST(ModuleLateRestart, ABridgeStartedOfflineRestartsOnReconnection) {
  SetNetwork(Offline);
  auto& b = TestBridge<41>::Instance();
  LogCapture capture;
  b.Initialize();
  EXPECT_EQ(b.FailureReason(), FR::NoInternet);
  // A bridge needs no setting to ask for internet: it waits for the connection by itself and
  // restarts within this call.
  SetNetwork(Online);
  EXPECT_TRUE(b.Ready());
  EXPECT_TRUE(b.LateInitialized());
  EXPECT_TRUE(capture.Contains("TestBridge41: LateInitializing..."));
  EXPECT_TRUE(capture.Contains("TestBridge41: Late Initialization completed in "));
}

TEST(ModuleConfigAsset, IsLoadedOnceAndLookedUpAgainWhileMissing) {
  // A failed lookup is not remembered; otherwise the asset installed below would never be found.
  EXPECT_EQ(TestModule<50>::Config(), nullptr);
  {
    AssetScope scope({{TestModule<50>::AssetPath(), R"({"AutoInitialize": true})"}});
    auto* config = TestModule<50>::Config();
    ASSERT_NE(config, nullptr);
    EXPECT_TRUE(config->AutoInitialize);
    // The same pointer comes back, so the asset was not parsed into a second config.
    EXPECT_EQ(TestModule<50>::Config(), config);
  }
  EXPECT_NE(TestModule<50>::Config(), nullptr);  // kept after the asset went
}
