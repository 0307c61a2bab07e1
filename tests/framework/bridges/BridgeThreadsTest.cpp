// The bridges take the outside SDKs' answers, which arrive on the SDKs' own threads, and apply
// them on the main thread only; an SDK that answers twice changes nothing after the first.

#include <functional>
#include <string>
#include <vector>

#include "BridgeTestSupport.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "framework/bridges/CGAdmostBridge.h"
#include "framework/bridges/CGFacebookBridge.h"
#include "framework/bridges/CGFirebaseBridge.h"
#include "framework/bridges/CGServicesBridge.h"
#include "platform/callbacks/CallbackThreads.h"

namespace bridgetest {
namespace {

using platform::CallbackThreads;
using platform::admost::AMRSDK;
using platform::facebook::FB;
using platform::firebase::FirebaseApp;
using platform::onlineservices::OnlineServices;

// One real bridge: how to make its SDK answer `callbacks` times, with success or failure, and
// the stand-in callback that carries the answer.
struct BridgeCase {
  // The name only labels the trace of a failing run.
  const char* name;
  // A function rather than a reference, so that the instance is fetched after each reset and not
  // held across it.
  std::function<InitializationCore&()> bridge;
  std::function<void(int callbacks, bool succeed)> script;
  // Has to match the name under which CallbackThreads records the callback, as the tests look the
  // records up by it.
  const char* sdkCallback;
};

class BridgeThreads : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    // Without an application id the Admost bridge fails on its configuration and never starts the
    // SDK, so there would be no answer to observe.
    assets_["Config/AdmostConfig"] = R"({"AndroidAppId":"admost-android-1"})";
    CallbackThreads::Clear();
  }
  void ResetBridges() {
    AMRSDK::Reset();
    FB::Reset();
    FirebaseApp::Reset();
    OnlineServices::Reset();
    CGAdmostBridge::ResetForTests();
    CGFacebookBridge::ResetForTests();
    CGFirebaseBridge::ResetForTests();
    CGServicesBridge::ResetForTests();
    CallbackThreads::Clear();
  }

  // Each script copies the current settings, changes the number of callbacks and the outcome, and
  // writes them back, so the other settings stay as they were. Admost and Facebook take the
  // outcome as a bool, while Firebase and Services name a status for it.
  static std::vector<BridgeCase> Cases() {
    return {
        {"Admost", []() -> InitializationCore& { return CGAdmostBridge::Instance(); },
         [](int callbacks, bool succeed) {
           auto s = AMRSDK::Settings();
           s.callbackCount = callbacks;
           s.startSucceeds = succeed;
           AMRSDK::SetSettings(s);
         },
         "AMRSDK.startWithConfig"},
        {"Facebook", []() -> InitializationCore& { return CGFacebookBridge::Instance(); },
         [](int callbacks, bool succeed) {
           auto s = FB::Settings();
           s.callbackCount = callbacks;
           s.initSucceeds = succeed;
           FB::SetSettings(s);
         },
         "FB.Init"},
        {"Firebase", []() -> InitializationCore& { return CGFirebaseBridge::Instance(); },
         [](int callbacks, bool succeed) {
           auto s = FirebaseApp::Settings();
           s.callbackCount = callbacks;
           s.dependencyStatus = succeed ? platform::firebase::DependencyStatus::Available
                                        : platform::firebase::DependencyStatus::UnavailableOther;
           FirebaseApp::SetSettings(s);
         },
         "FirebaseApp.CheckAndFixDependenciesAsync"},
        {"Services", []() -> InitializationCore& { return CGServicesBridge::Instance(); },
         [](int callbacks, bool succeed) {
           auto s = OnlineServices::Settings();
           s.callbackCount = callbacks;
           s.outcome = succeed ? platform::onlineservices::StartOutcome::Initialize
                               : platform::onlineservices::StartOutcome::StayUninitialized;
           OnlineServices::SetSettings(s);
         },
         "OnlineServices.InitializeAsync"},
    };
  }
};

TEST_F(BridgeThreads, EveryBridgeAppliesItsSdksAnswerOnTheMainThreadOnly) {
  // Four bridges, each succeeding and failing, make eight runs, and each starts from a full reset.
  for (const auto& c : Cases()) {
    for (bool succeed : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (succeed ? " succeeding" : " failing"));
      ResetBridges();
      c.script(1, succeed);
      InitializationCore& bridge = c.bridge();
      std::vector<bool> changedOnMain;
      auto watch = bridge.State().Subscribe([&](bool initial, InitializationResult) {
        // The initial call comes from subscribing, on the test's own thread. Counting it would add
        // an entry that says nothing about the SDK's answer.
        if (!initial) changedOnMain.push_back(engine::MainThread::IsMainThread());
      });
      engine::MainThread::ResetViolations();
      bridge.Initialize();
      Settle();
      // The handler writes to a vector local to this loop body, so it is disconnected before that
      // vector ends.
      watch.Disconnect();

      EXPECT_EQ(bridge.Ready(), succeed);
      // A failure counts as final too, so this holds for both outcomes, unlike Ready.
      EXPECT_TRUE(IsFinal(bridge.State().Value()));
      // The SDK answered on its own thread, so the bridge had to move the answer across.
      auto answers = CallbackThreads::RecordsOf(c.sdkCallback);
      // Stops the test here if the callback count is wrong, because the next line reads the first
      // record.
      ASSERT_EQ(answers.size(), 1u);
      EXPECT_FALSE(answers[0].onMainThread);
      // With no recorded change the loop below would pass without checking anything.
      ASSERT_FALSE(changedOnMain.empty());
      for (bool onMain : changedOnMain) EXPECT_TRUE(onMain);
      EXPECT_EQ(engine::MainThread::ViolationCount(), 0u)
          << "the bridge's result was applied off the main thread";
    }
  }
}

TEST_F(BridgeThreads, ASecondAnswerOfTheSdkIsLoggedAsAnErrorAndChangesNothing) {
  for (const auto& c : Cases()) {
    for (bool succeed : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (succeed ? " succeeding" : " failing"));
      ResetBridges();
      // Both answers carry the same outcome, so what is tested is the repetition and not a change
      // of mind.
      c.script(2, succeed);
      InitializationCore& bridge = c.bridge();
      std::vector<InitializationResult> finals;
      engine::LogCapture log;
      bridge.Initialize();
      // WhenReady fires once in any case; the closing lines below count the final states.
      bridge.WhenReady([&](InitializationResult r) { finals.push_back(r); });
      Settle();

      // Shows that the SDK really answered twice; otherwise the checks below would hold without
      // anything having been ignored.
      EXPECT_EQ(CallbackThreads::RecordsOf(c.sdkCallback).size(), 2u);
      auto expected =
          succeed ? InitializationResult::Initialized : InitializationResult::FailedToInitialize;
      EXPECT_EQ(finals, std::vector<InitializationResult>{expected});
      EXPECT_EQ(bridge.State().Value(), expected);
      // The closing line is written when a result is applied. Two of them would mean that the
      // second answer went through as well, which finals alone cannot show.
      EXPECT_EQ(log.Count(succeed ? "Initialization completed in" : "Initialization failed with"),
                1u);
      // Of two answers the first is applied and the second is refused, so the message appears
      // once.
      EXPECT_EQ(log.Count("Ignoring a further result after the bridge has reported"), 1u);
      EXPECT_TRUE(log.Contains(engine::LogChannel::Error,
                               "Ignoring a further result after the bridge has reported"));
    }
  }
}

}  // namespace
}  // namespace bridgetest
