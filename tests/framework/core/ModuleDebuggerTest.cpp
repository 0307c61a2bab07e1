/*
 * Checks when a module's debug page appears and which rows it shows. InitializeDebugger only asks
 * for the page; RunSeconds then advances the engine until the delayed build happens, and the tests
 * find rows through DebugConsole, press them and compare the module's state. The console is shared
 * static state, so the fixture clears it around each test, and each test uses its own tag N
 * because modules and debuggers live for the whole run.
 */
#include "framework/core/ModuleDebugger.h"

#include <gtest/gtest.h>

#include "engine/debug/DebugConsole.h"
#include "support/TestEngine.h"
#include "tests/framework/core/ModuleTestSupport.h"

using namespace testkit;
using engine::debug::DebugConsole;

namespace testkit {
// Defines the template that the support header only declares, so it must sit in the same
// namespace. A TestModule finds its debugger through the matching tag N.
template <int N>
class TestDebugger : public ModuleDebugger<TestDebugger<N>, TestModule<N>, TestConfig<N>> {
 public:
  using Base = ModuleDebugger<TestDebugger<N>, TestModule<N>, TestConfig<N>>;
  int optionalBuilds = 0;
  int level = 1;

 protected:
  void InitializeOptionalParameters() override {
    ++optionalBuilds;
    // The number of rows follows level: with level 2 this adds Level0 and Level1 at priorities 0
    // and 1, and Reset at 100 sorts after them. Each row reads and writes the same level field.
    for (int i = 0; i < level; ++i)
      this->template AddOptionalView<int>(
          "Level" + std::to_string(i), [this] { return level; }, [this](int v) { level = v; }, i);
    this->AddOptionalButton(
        "Reset", [this] { level = 1; }, 100);
  }
};
}  // namespace testkit

namespace {

struct DebuggerTest : ::testing::Test {
  void SetUp() override {
    DebugConsole::Clear();
    // A page requested while the console is off is not built, so it must be running before a test
    // begins.
    DebugConsole::SetRunning(true);
  }
  void TearDown() override { DebugConsole::Clear(); }
  sjtest::TestEngine engine;
};

// Keeps the order in which the console returns the rows, so comparing the result checks order as
// well as content.
std::vector<std::string> Names(const std::string& category) {
  std::vector<std::string> names;
  for (auto& o : DebugConsole::VisibleOptions(category)) names.push_back(o->Name());
  return names;
}

}  // namespace

TEST_F(DebuggerTest, BuildsTheRequiredRowsFiveSecondsLaterAndStartsCollapsed) {
  AssetScope scope({{TestModule<70>::AssetPath(), R"({"AutoInitialize": false})"}});
  auto& module = TestModule<70>::Instance();
  module.InitializeDebugger();
  // 4.9 seconds is just short of the five-second delay, and 0.2 more brings the total to 5.1, just
  // past it.
  engine->RunSeconds(4.9);
  EXPECT_TRUE(Names("TestModule<70>").empty());
  engine->RunSeconds(0.2);
  EXPECT_EQ(Names("TestModule<70>"),
            (std::vector<std::string>{"Enabled", "Ready", "State", "FailureReason", "Initialize",
                                      "InitializationDuration", "ExpandOptions"}));
  auto rows = DebugConsole::VisibleOptions("TestModule<70>");
  // Required rows count up from the smallest int32, which keeps them ahead of optional rows, whose
  // priorities here start at 0.
  EXPECT_EQ(rows[0]->SortPriority(), INT32_MIN);
  EXPECT_EQ(rows[5]->SortPriority(), INT32_MIN + 5);
  EXPECT_EQ(DebugConsole::Find("TestModule<70>", "State")->ValueText(), "NotInitialized");

  DebugConsole::Find("TestModule<70>", "Initialize")->Press();
  EXPECT_TRUE(module.Ready());
  EXPECT_EQ(DebugConsole::Find("TestModule<70>", "State")->ValueText(), "Initialized");
  // Capturing starts after the first press, so the message can only come from the second one.
  engine::LogCapture capture;
  DebugConsole::Find("TestModule<70>", "Initialize")->Press();
  EXPECT_TRUE(capture.Contains("Initialization already started or done!"));

  DebugConsole::Find("TestModule<70>", "ExpandOptions")->Press();
  auto names = Names("TestModule<70>");
  EXPECT_EQ(std::count(names.begin(), names.end(), "ExpandOptions"), 0);
  auto level = DebugConsole::Find("TestModule<70>", "Level0");
  ASSERT_NE(level, nullptr);
  EXPECT_FALSE(level->IsReadOnly());
  EXPECT_TRUE(level->SetValue(engine::debug::OptionValue(int32_t{3})));
  EXPECT_EQ(TestDebugger<70>::Instance().level, 3);
}

TEST_F(DebuggerTest, AutoInitializeHidesTheButtonAndRefreshRebuildsTheOptionalRowsCollapsed) {
  AssetScope scope({{TestModule<71>::AssetPath(), R"({"AutoInitialize": true})"}});
  auto& debugger = TestDebugger<71>::Instance();
  TestModule<71>::Instance().InitializeDebugger();
  engine->RunSeconds(5.1);
  EXPECT_EQ(DebugConsole::Find("TestModule<71>", "Initialize"), nullptr);
  // The options are expanded first so that the refresh has something to collapse again.
  debugger.ExpandOptions();
  debugger.level = 2;
  debugger.RefreshOptionalContainer();
  EXPECT_NE(DebugConsole::Find("TestModule<71>", "ExpandOptions"), nullptr);
  ASSERT_EQ(debugger.OptionalContainer->Count(), 4u);  // CollapseOptions, Level0, Level1, Reset
  EXPECT_EQ(debugger.OptionalContainer->At(0)->Name(), "CollapseOptions");
  EXPECT_EQ(debugger.OptionalContainer->At(2)->Name(), "Level1");
}

TEST_F(DebuggerTest, APageAskedForWhileTheConsoleIsOffIsNeverBuilt) {
  DebugConsole::SetRunning(false);
  TestModule<72>::Instance().InitializeDebugger();
  engine->RunSeconds(6);
  DebugConsole::SetRunning(true);
  // Running past the delay again shows that the earlier request was dropped and not merely
  // postponed.
  engine->RunSeconds(6);
  EXPECT_TRUE(Names("TestModule<72>").empty());
  EXPECT_FALSE(TestDebugger<72>::Instance().Initialized());
}

TEST_F(DebuggerTest, APageWhoseModuleHasNoSettingsAssetShowsItsRows) {
  TestModule<73>::Instance().InitializeDebugger();
  engine->RunSeconds(5.1);
  // No settings asset is installed for this tag. The page must cope without a config: Enabled
  // reads False, the button is offered, and pressing it ends in InvalidConfig.
  EXPECT_EQ(DebugConsole::Find("TestModule<73>", "Enabled")->ValueText(), "False");
  EXPECT_NE(DebugConsole::Find("TestModule<73>", "Initialize"), nullptr);
  DebugConsole::Find("TestModule<73>", "Initialize")->Press();
  EXPECT_EQ(DebugConsole::Find("TestModule<73>", "FailureReason")->ValueText(), "InvalidConfig");
}
