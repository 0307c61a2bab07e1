/*
 * Drives the start sequence of AppInitializer with fake modules in place of the real services.
 * FakeChain writes each start and report into one call list, and the fixture puts its modules into
 * a start scene, steps the frames by hand and looks for a marker object that shows the main scene
 * was entered. A test chooses which modules report as soon as they start, launches, and then
 * reports the others itself or lets their time run out. Order is read from the call list and from
 * log lines, so a log capture has to exist before the launch.
 */
#include "game/app/AppInitializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "engine/Log.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/Preferences.h"
#include "platform/firebase/FirebaseAuth.h"
#include "services/consent/ConsentPromptViewBase.h"
#include "support/TestEngine.h"

namespace {

using CorvellaGames::Kitsmith::InitializationResult;

// Modules that record their starts and report when the test says.
class FakeChain {
 public:
  // The functions built here keep a pointer to this FakeChain, so it must stay at the same address
  // for as long as the modules are in use.
  StartupModule Module(const std::string& name) {
    StartupModule m;
    m.name = name;
    m.initialize = [this, name] { calls.push_back(name + ".Initialize"); };
    m.whenReady = [this, name](StartupModule::Ready ready) {
      // A listener that comes after the report is answered at once, and an earlier one is kept
      // until Report. Whether a module finishes before or after it is asked, the listener gets its
      // result.
      if (reported.count(name)) {
        ready(reported[name]);
        return;
      }
      waiting[name].push_back(std::move(ready));
    };
    return m;
  }
  void Report(const std::string& name,
              InitializationResult result = InitializationResult::Initialized) {
    calls.push_back(name + ".Reported");
    // The result is stored before the listeners run, so one that asks again during its callback
    // gets the answer immediately. The list is also moved out and erased first, so nothing that a
    // callback does can change the vector being walked.
    reported[name] = result;
    auto listeners = std::move(waiting[name]);
    waiting.erase(name);
    for (auto& l : listeners) l(result);
  }
  // Reports a module as soon as it is started.
  void ReportOnStart(StartupModule& m) {
    // The first function is copied before it is replaced, so the new one can still record the
    // start. The call list then shows Initialize directly followed by Reported for that module.
    auto start = m.initialize;
    m.initialize = [this, start, name = m.name] {
      start();
      Report(name);
    };
  }
  // Modules named in the argument report success when they start. The others stay silent until the
  // test calls Report. A name that matches no module here is ignored, which would leave the
  // intended module silent.
  StartupModules Modules(const std::vector<std::string>& reportAtStart) {
    StartupModules m;
    m.privacyPolicy = Module("PrivacyPolicy");
    m.consent = Module("Consent");
    m.firebaseBridge = Module("FirebaseBridge");
    m.hoardly = Module("Hoardly");
    m.tunara = Module("Tunara");
    m.bellrin = Module("Bellrin");
    m.odeeo = Module("Odeeo");
    m.tracely = Module("Tracely");
    m.adlumen = Module("Adlumen");
    m.startPromoter = [this] { calls.push_back("Promoter.Initialize"); };
    for (StartupModule* entry : {&m.privacyPolicy, &m.consent, &m.firebaseBridge, &m.hoardly,
                                 &m.tunara, &m.bellrin, &m.odeeo, &m.tracely, &m.adlumen})
      if (std::find(reportAtStart.begin(), reportAtStart.end(), entry->name) != reportAtStart.end())
        ReportOnStart(*entry);
    // The bridge starts from its own start-up hook, before the chain asks for it.
    if (std::count(reportAtStart.begin(), reportAtStart.end(), "FirebaseBridge"))
      reported["FirebaseBridge"] = InitializationResult::Initialized;
    return m;
  }
  // A call that has not happened gets an index far past the end, so it compares as later than any
  // real call. Tests that expect a call to be absent compare with the same expression,
  // calls.size() + 1000.
  size_t IndexOf(const std::string& call) const {
    auto it = std::find(calls.begin(), calls.end(), call);
    return it == calls.end() ? calls.size() + 1000 : static_cast<size_t>(it - calls.begin());
  }

  std::vector<std::string> calls;
  std::map<std::string, InitializationResult> reported;
  std::map<std::string, std::vector<StartupModule::Ready>> waiting;
};

// The spelling must match the names given in Modules, since modules are found by comparing these
// strings.
const std::vector<std::string> kAll = {"PrivacyPolicy", "Consent", "FirebaseBridge",
                                       "Hoardly",       "Tunara",  "Bellrin",
                                       "Odeeo",         "Tracely", "Adlumen"};

class AppInitializerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::firebase::FirebaseAuth::Reset();
    // The reachability is fixed so that the result does not depend on the network of the machine
    // running the tests.
    engine::Application::SetReachabilityOverride(
        engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  }
  void TearDown() override {
    platform::firebase::FirebaseAuth::Reset();
    engine::Application::SetReachabilityOverride(std::nullopt);
  }

  // Builds a start scene whose AppInitializer uses the fake chain, and a marker main scene.
  void Launch(StartupModules modules, AppStartupConfig bounds = {}) {
    // The modules and bounds are kept in members because the scene function below reads them only
    // when the scene is built, after the arguments of this call may be gone.
    modules_ = std::move(modules);
    bounds_ = bounds;
    // Both scenes are registered before the engine is created with TestStart as its first scene.
    engine::SceneManager::Register("TestStart", [this](engine::Scene&) {
      auto* app = engine::GameObject::Create("AppInitializer")->AddComponent<AppInitializer>();
      app->modules = modules_;
      app->bounds = bounds_;
    });
    // The real main scene is replaced by a single marker object, so entering it loads none of the
    // game and can be detected by the object's name.
    engine::SceneManager::Register(AppInitializer::kMainScene, [](engine::Scene&) {
      engine::GameObject::Create("MainSceneMarker");
    });
    engine_ = std::make_unique<sjtest::TestEngine>(sjtest::DeterministicOptions("TestStart"));
    (*engine_)->Start();
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      // Waits for pending sign-in work before each frame, so the number of frames a start takes
      // does not depend on thread timing.
      platform::firebase::FirebaseAuth::WaitIdle();
      (*engine_)->Step();
    }
  }
  bool InMainScene() { return engine::GameObject::Find("MainSceneMarker") != nullptr; }
  // Runs until the main scene is in, at most the given seconds. Returns the seconds it took.
  std::optional<double> RunUntilMainScene(double maxSeconds) {
    // Time is counted in frames of 1/60 s, not measured: a limit of 1.0 allows about 60 frames.
    // The first frame returns 0.0, which is still a value, so callers test the optional for
    // presence and not for being above zero.
    for (double t = 0; t < maxSeconds; t += 1.0 / 60) {
      platform::firebase::FirebaseAuth::WaitIdle();
      (*engine_)->Step();
      if (InMainScene()) return t;
    }
    return std::nullopt;
  }

  FakeChain chain_;
  StartupModules modules_;
  AppStartupConfig bounds_;
  std::unique_ptr<sjtest::TestEngine> engine_;
};

// The lines that say where the start is, in the order they come.
std::vector<std::string> StepLines(const engine::LogCapture& log) {
  // Only whole-line matches count, including the component prefix, and repeated lines are kept. A
  // step logged twice therefore makes the comparison with the expected list fail.
  static const std::vector<std::string> steps = {
      "Initializing game...",      "Initializing Tallowby SDK...", "Initializing game config...",
      "Authenticating User...",    "Initializing ads...",          "1. Game configs initialized!",
      "3. User Data initialized!", "2. Store Data initialized!",   "Entering Game..."};
  std::vector<std::string> out;
  for (const std::string& line : log.Lines())
    for (const std::string& step : steps)
      if (line == "<KX>AppInitializer (AppInitializer): " + step) out.push_back(step);
  return out;
}

TEST_F(AppInitializerTest, ChainRunsInItsOrderAndEntersTheMainScene) {
  engine::LogCapture log;
  // Consent, Tunara, Tracely and Adlumen are left out, so each of them holds the chain until the
  // test reports it.
  StartupModules modules =
      chain_.Modules({"PrivacyPolicy", "FirebaseBridge", "Hoardly", "Bellrin", "Odeeo"});
  Launch(modules);
  Run(30);
  // Consent has not reported: the chain waits for it after the sign-in and cross-promotion.
  EXPECT_TRUE(log.Contains("Waiting for ducm init"));
  EXPECT_TRUE(log.Contains("Waiting for gameConfig init"));
  EXPECT_EQ(chain_.IndexOf("Hoardly.Initialize"), chain_.calls.size() + 1000);
  chain_.Report("Consent");
  Run(5);
  // Tunara and Tracely hold the rest.
  EXPECT_TRUE(log.Contains("Waiting for other modules init"));
  EXPECT_EQ(chain_.IndexOf("Bellrin.Initialize"), chain_.calls.size() + 1000);
  EXPECT_EQ(chain_.IndexOf("Adlumen.Initialize"), chain_.calls.size() + 1000);
  // A failure counts as a report, so the chain goes on after it. No frame runs between these two
  // reports, yet the expected order puts the starts of Bellrin and Odeeo between them. Those
  // starts must therefore happen inside Tunara's callback and not on a later frame.
  chain_.Report("Tunara", InitializationResult::FailedToInitialize);
  chain_.Report("Tracely", InitializationResult::FailedToInitialize);
  Run(5);
  EXPECT_FALSE(InMainScene());
  chain_.Report("Adlumen", InitializationResult::FailedToInitialize);
  ASSERT_TRUE(RunUntilMainScene(1.0));

  const std::vector<std::string> order = {
      "PrivacyPolicy.Initialize", "Consent.Initialize", "Promoter.Initialize", "Consent.Reported",
      "Hoardly.Initialize",       "Tunara.Initialize",  "Tracely.Initialize",  "Tunara.Reported",
      "Bellrin.Initialize",       "Odeeo.Initialize",   "Tracely.Reported",    "Adlumen.Initialize",
      "Adlumen.Reported"};
  // Each call is compared with its neighbour, which leaves room for calls that are not listed,
  // such as the reports of the modules that finish at start.
  for (size_t i = 1; i < order.size(); ++i)
    EXPECT_LT(chain_.IndexOf(order[i - 1]), chain_.IndexOf(order[i])) << order[i];
  // The list is in the order the lines are logged, not the order of their numbers: the user data
  // line, 3, comes before the store data line, 2.
  const std::vector<std::string> expected = {
      "Initializing game...",      "Initializing Tallowby SDK...", "Initializing game config...",
      "Authenticating User...",    "Initializing ads...",          "1. Game configs initialized!",
      "3. User Data initialized!", "2. Store Data initialized!",   "Entering Game..."};
  EXPECT_EQ(StepLines(log), expected);
  EXPECT_NE(engine::GameObject::Find(AppInitializer::kStudioSdkObject), nullptr);
  // One line for each module that failed, none for those that started.
  EXPECT_EQ(log.Count("Tunara did not start"), 1u);
  EXPECT_EQ(log.Count("Adlumen did not start"), 1u);
  EXPECT_EQ(log.Count("Hoardly did not start"), 0u);
}

TEST_F(AppInitializerTest, AnOfflineModuleIsNamedAsNotReached) {
  engine::LogCapture log;
  StartupModules modules = chain_.Modules(kAll);
  modules.tracely.failureReason = [] { return std::string("NoInternet"); };
  // Replaces the start function that Modules had already set to report success. The new one has to
  // record the start and report the failure itself, otherwise Tracely would count as started and
  // its failure reason would not matter.
  modules.tracely.initialize = [this] {
    chain_.calls.push_back("Tracely.Initialize");
    chain_.Report("Tracely", InitializationResult::FailedToInitialize);
  };
  Launch(modules);
  ASSERT_TRUE(RunUntilMainScene(5.0));
  EXPECT_EQ(log.Count("Tracely not reached: the device is offline"), 1u);
}

TEST_F(AppInitializerTest, SessionCountsUpAndTheSplashFlagIsSetOnce) {
  engine::LogCapture log;
  Launch(chain_.Modules(kAll));
  ASSERT_TRUE(RunUntilMainScene(5.0));
  EXPECT_EQ(engine::Preferences::GetInt("SessionID"), 1);
  EXPECT_EQ(engine::Preferences::GetInt("SplashScreen"), 1);
  const std::vector<std::string> lines = log.Lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "SplashScreen"), 1);
}

// The mend: a module that never reports holds the start only as long as its bound.
TEST_F(AppInitializerTest, ModulesThatNeverReportHoldTheStartOnlyForTheirBounds) {
  // One line is expected for each case, even where two modules are silent, so their names are
  // joined in a single message.
  struct Case {
    std::vector<std::string> silent;
    std::string line;
  };
  const std::vector<Case> cases = {
      {{"FirebaseBridge"}, "FirebaseBridge did not report within 3 s"},
      {{"Consent"}, "Consent did not report within 4 s"},
      {{"Hoardly", "Adlumen"}, "Hoardly, Adlumen did not report within 5 s"},
  };
  for (const Case& c : cases) {
    FakeChain chain;
    std::vector<std::string> reporting;
    for (const std::string& name : kAll)
      if (std::find(c.silent.begin(), c.silent.end(), name) == c.silent.end())
        reporting.push_back(name);
    engine::LogCapture log;
    // Clears the calls and results of the previous case. The assignment keeps the member's
    // address, and Modules is called only afterwards, so the new functions point at the fresh
    // state.
    chain_ = FakeChain();
    // The three bounds differ so that the seconds in each message show which one ended the wait: 3
    // for the bridge, 4 for consent, 5 for the other modules.
    Launch(chain_.Modules(reporting), AppStartupConfig{3.0, 4.0, 5.0});
    std::optional<double> took = RunUntilMainScene(12.0);
    ASSERT_TRUE(took) << c.line;
    // The limit is the longest bound plus 2 s. With Hoardly and Adlumen both silent, separate
    // waits of 5 s each would take 10 s and fail here, so the two have to share one bound.
    EXPECT_LT(*took, 7.0) << c.line;
    EXPECT_EQ(log.Count(c.line), 1u) << c.line;
    // Releases the engine before the next case. Launch builds its new engine before the pointer
    // lets go of the old one, so two would otherwise exist at the same time.
    engine_.reset();
  }
}

// A consent prompt that waits for the player is not a module that never reports.
TEST_F(AppInitializerTest, ConsentBoundWaitsWhileThePlayerIsAsked) {
  class Prompt : public CorvellaGames::DataUsageConsent::ConsentPromptViewBase {
   public:
    void Initialize() override {}
  };
  std::vector<std::string> reporting = kAll;
  reporting.erase(std::find(reporting.begin(), reporting.end(), "Consent"));
  Launch(chain_.Modules(reporting), AppStartupConfig{3.0, 2.0, 5.0});
  engine::GameObject* prompt = engine::GameObject::Create("ConsentPrompt");
  prompt->AddComponent<Prompt>();
  // The prompt must survive scene changes, since its presence is what holds the start back.
  engine::GameObject::DontDestroyOnLoad(prompt);
  // Six seconds is three times the consent bound of 2 s, so a bound that kept running while the
  // prompt was up would have let the main scene in.
  EXPECT_FALSE(RunUntilMainScene(6.0));
  engine::GameObject::Destroy(prompt);
  // With the prompt gone the bound applies again. Three seconds leaves room for a full 2 s wait
  // and the rest of the chain.
  EXPECT_TRUE(RunUntilMainScene(3.0));
}

}  // namespace

namespace {

TEST(StartupModulesTest, AModuleNotInTheBuildReportsAFailureAtOnce) {
  engine::LogCapture log;
  StartupModule missing = StartupModule::NotBuilt("Adlumen");
  EXPECT_FALSE(missing.built);
  missing.initialize();
  std::optional<InitializationResult> result;
  // The callback has to run inside this call, because no engine is stepped and the result is read
  // on the next line. An empty optional would not equal the expected failure.
  missing.whenReady([&](InitializationResult r) { result = r; });
  EXPECT_EQ(result, InitializationResult::FailedToInitialize);
  EXPECT_EQ(log.Count("Adlumen is not built into this game yet"), 1u);
  // Pins which modules this build contains. Building in Adlumen changes the last expectation
  // below.
  StartupModules fromBuild = StartupModules::FromThisBuild();
  EXPECT_TRUE(fromBuild.consent.built);
  EXPECT_TRUE(fromBuild.firebaseBridge.built);
  EXPECT_TRUE(fromBuild.tunara.built);
  EXPECT_FALSE(fromBuild.adlumen.built);
}

}  // namespace
