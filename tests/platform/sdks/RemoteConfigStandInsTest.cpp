// The remote-configuration stand-ins: Firebase Remote Config's recorded calls, its values from
// the save folder's file or a local endpoint, faulted, hung and late steps; the Admost getters
// before and after the SDK has started.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/async/OutsideOperation.h"
#include "platform/admost/AMRRemoteConfig.h"
#include "platform/admost/AMRSDK.h"
#include "platform/firebase/FirebaseRemoteConfig.h"
#include "support/LocalHttpServer.h"
#include "support/TestEngine.h"

namespace {

using namespace platform;
using firebase::FirebaseRemoteConfig;
using firebase::RemoteConfigStep;
using firebase::RemoteConfigTaskResult;
using firebase::StepOutcome;

class RemoteConfigStandIns : public ::testing::Test {
 protected:
  void SetUp() override {
    FirebaseRemoteConfig::Reset();
    admost::AMRRemoteConfig::Reset();
    admost::AMRSDK::Reset();
    engine_->Start();
  }
  void TearDown() override {
    FirebaseRemoteConfig::Reset();
    admost::AMRRemoteConfig::Reset();
    admost::AMRSDK::Reset();
  }
  // Runs the step and waits for its answer (frames carry delayed and endpoint answers).
  std::optional<RemoteConfigTaskResult> Run(
      const std::function<void(FirebaseRemoteConfig::Done)>& step, int frames = 4,
      bool network = false) {
    // Both cells are shared with the callback because a late step may answer after Run has
    // returned, when plain locals would be gone.
    auto answer = std::make_shared<std::optional<RemoteConfigTaskResult>>();
    auto thread = std::make_shared<std::thread::id>();
    step([answer, thread](RemoteConfigTaskResult r) {
      *answer = r;
      *thread = std::this_thread::get_id();
    });
    // A local request answers in real time: bounded, so a fault fails the test.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Without network the loop runs at most the given number of frames. With network it continues
    // until ten seconds have passed, even if frames is 0. Either way it stops at the first answer.
    for (int i = 0;
         (i < frames || (network && std::chrono::steady_clock::now() < giveUp)) && !*answer; ++i) {
      // The SDK's thread is drained before each frame, so work already handed to it finishes
      // before engine time moves on.
      FirebaseRemoteConfig::WaitIdle();
      engine_->RunFrames(1);
      if (network) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The callback writes the answer before the thread id. The loop may end between the two
    // writes, so this wait is needed before the id is read.
    FirebaseRemoteConfig::WaitIdle();
    if (*answer) {
      EXPECT_NE(*thread, std::this_thread::get_id());  // the SDK's own thread
    }
    // Empty means that no answer came within the limit, which the hang and delay tests expect.
    return *answer;
  }
  FirebaseRemoteConfig& Rc() { return FirebaseRemoteConfig::DefaultInstance(); }

  sjtest::TestEngine engine_;
};

TEST_F(RemoteConfigStandIns, FirebaseRecordsEveryCallAndActivatesTheValuesOfTheSaveFoldersFile) {
  // The stream is a temporary that closes at the end of this statement, so the whole file is on
  // disk before the fetch reads it.
  std::ofstream(engine_.SaveDir().File("firebase-remote-config.json"))
      << R"({"count": 42, "flag": "true", "ratio": 0.25, "title": "x", "payload": {"a": 1}})";
  ASSERT_TRUE(Run([&](auto done) { Rc().SetConfigSettingsAsync({5000, 42}, done); }));
  // The file also has "count" but not "left", so the two keys show a default being replaced and a
  // default being kept.
  ASSERT_TRUE(Run([&](auto done) { Rc().SetDefaultsAsync({{"count", 1}, {"left", 7}}, done); }));
  EXPECT_EQ(Rc().GetValue("count").LongValue(), 1);  // the default until activated
  ASSERT_TRUE(Run([&](auto done) { Rc().FetchAsync(5000, done); }));
  // Fetching alone does not change what GetValue returns; the new 42 shows only after activation.
  EXPECT_EQ(Rc().GetValue("count").LongValue(), 1);
  ASSERT_TRUE(Run([&](auto done) { Rc().ActivateAsync(done); }));

  EXPECT_EQ(FirebaseRemoteConfig::Calls(),
            (std::vector<std::string>{"SetConfigSettings(5000,42)", "SetDefaults(2)", "Fetch(5000)",
                                      "Activate"}));
  EXPECT_EQ(FirebaseRemoteConfig::LastConfigSettings().FetchTimeoutInMilliseconds, 5000u);
  EXPECT_EQ(Rc().GetValue("count").LongValue(), 42);
  // Values convert on reading: the number 42 also reads as text, and the text "true" reads as a
  // boolean.
  EXPECT_EQ(Rc().GetValue("count").StringValue(), "42");
  EXPECT_TRUE(Rc().GetValue("flag").BooleanValue());
  EXPECT_EQ(Rc().GetValue("ratio").DoubleValue(), 0.25);
  EXPECT_EQ(Rc().GetValue("title").StringValue(), "x");
  // A nested object comes back as compact JSON text, so the space after the colon in the file is
  // gone.
  EXPECT_EQ(Rc().GetValue("payload").StringValue(), R"({"a":1})");
  EXPECT_EQ(Rc().GetValue("left").LongValue(), 7);
  // A key with neither a fetched value nor a default reads as an empty string.
  EXPECT_EQ(Rc().GetValue("missing").StringValue(), "");
}

TEST_F(RemoteConfigStandIns, FirebaseStepsFaultHangOrAnswerLateAsTold) {
  firebase::RemoteConfigSettings settings;
  // Outcomes are set per step, so one settings object makes activation fault and the fetch hang.
  settings.outcomes[RemoteConfigStep::Activate] = StepOutcome::Fault;
  settings.outcomes[RemoteConfigStep::Fetch] = StepOutcome::Hang;
  settings.errorCode = 3;
  FirebaseRemoteConfig::SetSettings(settings);
  auto faulted = Run([&](auto done) { Rc().ActivateAsync(done); });
  ASSERT_TRUE(faulted);
  EXPECT_TRUE(faulted->faulted);
  EXPECT_EQ(faulted->errorCode, 3);

  // Taken as a baseline, so the check counts only the operation that the hung fetch adds.
  int before = engine::OutsideOperation::InFlight();
  EXPECT_FALSE(Run([&](auto done) { Rc().FetchAsync(5000, done); }, 20));
  EXPECT_EQ(FirebaseRemoteConfig::HungCount(), 1);
  EXPECT_EQ(engine::OutsideOperation::InFlight(), before + 1);  // the clock sees it pending
  // Reset also drops the hung step, which brings the count of outside operations back to the
  // baseline.
  FirebaseRemoteConfig::Reset();
  EXPECT_EQ(engine::OutsideOperation::InFlight(), before);

  settings = {};
  settings.answerDelaySeconds = 0.5f;
  FirebaseRemoteConfig::SetSettings(settings);
  // Fifteen frames cover 0.25 s, which is short of the 0.5 s delay, so no answer is due yet.
  EXPECT_FALSE(Run([&](auto done) { Rc().SetDefaultsAsync({}, done); }, 15));  // 0.25 s
  // Drops the answer still pending from the step above. The settings are applied again afterwards
  // with a delay of 0.1 s, which 30 frames, or 0.5 s, comfortably exceed.
  FirebaseRemoteConfig::Reset();
  settings.answerDelaySeconds = 0.1f;
  FirebaseRemoteConfig::SetSettings(settings);
  EXPECT_TRUE(Run([&](auto done) { Rc().SetDefaultsAsync({}, done); }, 30));
}

TEST_F(RemoteConfigStandIns, FirebaseFetchesFromALocalEndpointWhenTheSettingsNameOne) {
  testsupport::LocalHttpServer server;
  server.Route("/rc", {200, R"({"count": 5})"});
  server.Route("/down", {500, "oops"});
  firebase::RemoteConfigSettings settings;
  settings.endpointUrl = server.Url("/rc");
  FirebaseRemoteConfig::SetSettings(settings);
  // With frames at 0 only the real-time limit applies, since the local server answers
  // independently of engine frames.
  auto fetched = Run([&](auto done) { Rc().FetchAsync(0, done); }, 0, true);
  ASSERT_TRUE(fetched);
  EXPECT_FALSE(fetched->faulted);
  ASSERT_TRUE(Run([&](auto done) { Rc().ActivateAsync(done); }));
  EXPECT_EQ(Rc().GetValue("count").LongValue(), 5);
  // Activation uses what was fetched and sends no second request.
  EXPECT_EQ(server.RequestCount("/rc"), 1);

  settings.endpointUrl = server.Url("/down");
  FirebaseRemoteConfig::SetSettings(settings);
  // A status of 500 ends in a faulted result rather than in silence.
  auto failed = Run([&](auto done) { Rc().FetchAsync(0, done); }, 0, true);
  ASSERT_TRUE(failed);
  EXPECT_TRUE(failed->faulted);
}

TEST_F(RemoteConfigStandIns, AdmostGettersGiveTheirDefaultsUntilStartedAndForKeysThatDoNotApply) {
  using admost::AMRRemoteConfig;
  std::ofstream(engine_.SaveDir().File("admost-remote-config.json"))
      << R"({"count": 12, "flag": true, "ratio": 0.5, "title": "adm"})";
  // The file already holds 12, but before the SDK has started the getter returns the caller's
  // default of 3.
  EXPECT_EQ(AMRRemoteConfig::getLong("count", 3, false), 3);
  bool started = false;
  admost::AMRSDK::startWithConfig({}, [&](bool ok, std::string) { started = ok; });
  // The callback writes started from the SDK's side, so the flag is read only after this wait.
  admost::AMRSDK::WaitIdle();
  ASSERT_TRUE(started);
  EXPECT_EQ(AMRRemoteConfig::getLong("count", 3, false), 12);
  EXPECT_TRUE(AMRRemoteConfig::getBoolean("flag", false, false));
  EXPECT_EQ(AMRRemoteConfig::getDouble("ratio", 1.0, false), 0.5);
  EXPECT_EQ(AMRRemoteConfig::getString("title", "d", false), "adm");
  EXPECT_EQ(AMRRemoteConfig::getString("missing", "d", false), "d");
  // The key exists but holds "adm", so the type mismatch is treated like a missing key.
  EXPECT_EQ(AMRRemoteConfig::getLong("title", 3, false), 3);  // a text is no long
  admost::AMRRemoteConfigSettings notApplicable;
  notApplicable.notApplicable = true;
  AMRRemoteConfig::SetSettings(notApplicable);
  // The SDK is running and the file still says 12, yet the setting forces the default. The
  // recorded call names the getter and the key, not the default.
  EXPECT_EQ(AMRRemoteConfig::getLong("count", 3, false), 3);
  EXPECT_EQ(AMRRemoteConfig::Calls().front(), "getLong(count)");
}

}  // namespace
