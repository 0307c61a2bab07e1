/*
 * Runs services against simulated engine time to pin down what a time-out does to their state,
 * failure reason and waiting callbacks. Initialize keeps the result setter and starts the
 * time-out; the test then advances the engine and may call Report to deliver a result, before or
 * after the time-out fires. Instances belong to the template number, so the tests use different
 * numbers and no service state passes from one to another.
 */
#include "framework/core/Service.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "support/TestEngine.h"
#include "tests/framework/core/ModuleTestSupport.h"

using namespace testkit;
using IR = InitializationResult;
using FR = FailureReason;
using Managers::TimeoutManager;

namespace {

// A service whose body starts the shared time-out and then waits for Report.
template <int N>
class TestService : public Service<TestService<N>, TestModule<N>, TestConfig<N>, TestDebugger<N>> {
 public:
  using Service<TestService<N>, TestModule<N>, TestConfig<N>, TestDebugger<N>>::Initialize;
  CorvellaGames::Utilities::ILog& Logger() override {
    return CorvellaGames::Utilities::LogManager::GetLogger("Test-Service" + std::to_string(N));
  }
  void RegisterToModule() override { registered = true; }

  // Read when Initialize starts the time-out, so a test has to change it before that call.
  bool abort = true;
  bool registered = false;
  // Empty until Initialize has run, so Report must come after it.
  InitializationCore::SetResult pending;
  void Report(IR r) { pending(r); }

 protected:
  void Initialize(InitializationCore::SetResult setResult) override {
    // Stored before the time-out starts, because a window that has already fired fails the service
    // before Initialize returns.
    pending = setResult;
    this->StartTimeout(TimeoutManager::InitializationContext, abort);
  }
};

struct ServiceTest : ::testing::Test {
  sjtest::TestEngine engine;
};

}  // namespace

TEST_F(ServiceTest, ThreeServicesShareTheInitializationWindowAtZeroFourAndElevenSeconds) {
  auto& a = TestService<60>::Instance();
  auto& b = TestService<61>::Instance();
  auto& c = TestService<62>::Instance();
  // An entry is the service's letter and the numeric result, so "a1" says that a ended as
  // FailedToInitialize.
  std::vector<std::string> order;
  a.WhenReady([&](IR r) { order.push_back("a" + std::to_string(static_cast<int>(r))); });
  b.WhenReady([&](IR r) { order.push_back("b" + std::to_string(static_cast<int>(r))); });
  c.WhenReady([&](IR r) { order.push_back("c" + std::to_string(static_cast<int>(r))); });
  engine::LogCapture capture;

  a.Initialize();  // t = 0: the window opens, 10 s
  engine->RunSeconds(4);
  b.Initialize();  // t = 4: gets what is left
  // 4 + 5.9 = 9.9 s, just inside the window; the next 0.2 s crosses it. b fails then too, after
  // only 6.1 s of its own.
  engine->RunSeconds(5.9);
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(a.State().Value(), IR::Initializing);
  engine->RunSeconds(0.2);  // t = 10.1
  EXPECT_EQ(order, (std::vector<std::string>{"a1", "b1"}));
  EXPECT_EQ(a.FailureReason(), FR::Timeout);
  EXPECT_EQ(b.FailureReason(), FR::Timeout);
  // The expected text stops before the elapsed time, which is not compared.
  EXPECT_TRUE(
      capture.Contains(engine::LogChannel::Error,
                       "Test-Service60: Initialization failed with reason: Timeout. It took "));

  engine->RunSeconds(0.9);  // t = 11: the window has fired, so c fails at once
  c.Initialize();
  EXPECT_EQ(order, (std::vector<std::string>{"a1", "b1", "c1"}));
  EXPECT_EQ(c.State().Value(), IR::FailedToInitialize);
  EXPECT_EQ(c.FailureReason(), FR::Timeout);
  EXPECT_TRUE(capture.Contains("Test-Service60: Initializing...\n["));
}

TEST_F(ServiceTest, ASuccessAfterTheTimeoutStillInitializesAndRunsTheHeldCalls) {
  auto& s = TestService<63>::Instance();
  TimeoutManager::Instance()->CreateContext("own", 1);
  std::vector<std::string> calls;
  engine::LogCapture capture;
  s.Initialize();
  // Swaps the shared window for the one-second context, so that 1.1 s is enough to fail the
  // service.
  s.StopTimeout(TimeoutManager::InitializationContext);
  s.StartTimeout("own");
  s.WhenInitialized([&] { calls.push_back("first"); }, "SendEvent");
  s.WhenInitialized([&] { calls.push_back("second"); }, "");
  engine->RunSeconds(1.1);
  EXPECT_EQ(s.State().Value(), IR::FailedToInitialize);
  s.Report(IR::Initialized);
  EXPECT_TRUE(s.Ready());
  // The late success changes the state but leaves the earlier reason, so a reason alone does not
  // prove a failure.
  EXPECT_EQ(s.FailureReason(), FR::Timeout);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  const std::string id = CorvellaGames::Utilities::Logger::ApplicationIdentifier();
  EXPECT_TRUE(capture.Contains(
      engine::LogChannel::Warning,
      "Test-Service63: SendEvent will be invoked after successful initialization\n[" + id + "]"));
  EXPECT_TRUE(capture.Contains(
      engine::LogChannel::Plain,
      "Test-Service63: SendEvent invoked after successful initialization\n[" + id + "]"));
  // Two calls were held, yet only the one named SendEvent is announced.
  EXPECT_EQ(capture.Count("will be invoked after successful initialization"), 1u);
  s.WhenInitialized([&] { calls.push_back("now"); }, "Later");
  EXPECT_EQ(calls.back(), "now");
  EXPECT_FALSE(capture.Contains("Later will be invoked"));
}

TEST_F(ServiceTest, WithoutTheAbortFlagATimeoutOnlySetsTheReason) {
  auto& s = TestService<64>::Instance();
  s.abort = false;
  // Must precede Initialize, which starts this context. The service is still Initializing at 0.6 s
  // although the half second has passed.
  TimeoutManager::Instance()->CreateContext(TimeoutManager::InitializationContext, 0.5f);
  s.Initialize();
  engine->RunSeconds(0.6);
  EXPECT_EQ(s.State().Value(), IR::Initializing);
  EXPECT_EQ(s.FailureReason(), FR::Timeout);
  EXPECT_FALSE(s.AbortInitializationOnTimeout());
}

TEST_F(ServiceTest, ATimeoutAfterTheServiceReportedDoesNotTurnItIntoAFailure) {
  auto& s = TestService<65>::Instance();
  s.Initialize();
  s.Report(IR::Initialized);
  engine->RunSeconds(10.5);
  EXPECT_TRUE(s.Ready());
  // 10.5 s is past the window, and the reason stays Unknown because the time-out no longer touches
  // a service that has reported.
  EXPECT_EQ(s.FailureReason(), FR::Unknown);
}
