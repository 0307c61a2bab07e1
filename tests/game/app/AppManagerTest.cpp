#include "game/app/AppManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/app/Application.h"
#include "engine/time/Time.h"
#include "support/TestEngine.h"

namespace {

using platform::firebase::AuthSettings;
using platform::firebase::FirebaseAuth;
using platform::firebase::SignInOutcome;

class AppManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FirebaseAuth::Reset();
    engine::Application::SetReachabilityOverride(
        engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // Starts only after the override is in place, so the first network check already sees a
    // connection.
    engine_->Start();
  }
  void TearDown() override {
    FirebaseAuth::Reset();
    engine::Application::SetReachabilityOverride(std::nullopt);
  }
  void SetOutcome(SignInOutcome outcome) {
    // Begins from default settings, so only the outcome differs from a normal sign-in.
    AuthSettings settings;
    settings.outcome = outcome;
    FirebaseAuth::SetSettings(settings);
  }
  // Runs the sign-in routine until it ends (the stand-in's answers come from its thread).
  engine::RoutineHandle SignIn(int maxFrames = 600) {
    AppManager* manager = AppManager::Instance();
    engine::RoutineHandle routine = engine::Routines::Start(manager->C_AuthenticateUser());
    // The frame limit keeps a routine that does not end from hanging the test. The handle may then
    // still be running, so callers that depend on the end check IsRunning.
    for (int i = 0; i < maxFrames && routine.IsRunning(); ++i) {
      FirebaseAuth::WaitIdle();
      engine_->Step();
    }
    return routine;
  }
  sjtest::TestEngine engine_;
};

TEST_F(AppManagerTest, SignInKeepsOneUserIdInTheSaveFolder) {
  engine::LogCapture log;
  EXPECT_FALSE(SignIn().IsRunning());
  AppManager* manager = AppManager::Instance();
  EXPECT_TRUE(manager->IsSigned());
  EXPECT_EQ(manager->State(), AppState::ONLINE);
  EXPECT_TRUE(log.Contains("Attempting to sign anonymously..."));
  EXPECT_TRUE(log.Contains(" signed in"));
  const std::string first = manager->UserId();
  EXPECT_FALSE(first.empty());
  EXPECT_TRUE(std::filesystem::exists(engine_.SaveDir().File("firebase-auth-user.txt")));
  // A second sign-in must give the id from the first one and not a new user.
  SignIn();
  EXPECT_EQ(manager->UserId(), first);
}

// A sign-in that fails or is cancelled ends the wait at once and is no sign-in.
TEST_F(AppManagerTest, FailedOrCancelledSignInIsNotSignedIn) {
  for (SignInOutcome outcome : {SignInOutcome::Fail, SignInOutcome::Cancel}) {
    SetOutcome(outcome);
    engine::LogCapture log;
    const uint64_t startFrame = engine::Time::FrameCount();
    EXPECT_FALSE(SignIn().IsRunning());
    AppManager* manager = AppManager::Instance();
    EXPECT_FALSE(manager->IsSigned());
    // A refused or cancelled sign-in leaves the state online, unlike one that gets no answer,
    // which sets it to offline.
    EXPECT_EQ(manager->State(), AppState::ONLINE);
    // Ten frames are far fewer than the 420 that the seven-second wait would take, so passing
    // shows that the answer itself ended the wait.
    EXPECT_LT(engine::Time::FrameCount() - startFrame, 10u);
    EXPECT_FALSE(log.Contains(" signed in"));
    EXPECT_TRUE(log.Contains("Firebase Authentication")) << static_cast<int>(outcome);
  }
}

TEST_F(AppManagerTest, NoSignInWhileOffline) {
  AppManager::Instance()->SetState(AppState::OFFLINE);
  SignIn();
  // The count starts from zero because SetUp resets the service, so zero here means that no
  // attempt was made at all.
  EXPECT_EQ(FirebaseAuth::SignInCount(), 0);
  EXPECT_FALSE(AppManager::Instance()->IsSigned());
}

// The wait for an answer that never comes is 7 s of real time (420 frames at 60 a second),
// not 7,001 polls of a frame each.
TEST_F(AppManagerTest, SignInWithoutAnAnswerGivesUpAfterSevenSecondsOfRealTime) {
  SetOutcome(SignInOutcome::NeverAnswer);
  engine::LogCapture log;
  const double startedAt = engine::Time::RealtimeSinceStartupAsDouble();
  engine::RoutineHandle routine =
      engine::Routines::Start(AppManager::Instance()->C_AuthenticateUser());
  // This loop does not use SignIn, whose limit counts frames, because here the wait has to be
  // measured in real time. The cap of 9 s ends the test if the routine does not give up.
  while (routine.IsRunning() && engine::Time::RealtimeSinceStartupAsDouble() - startedAt < 9.0) {
    engine_->Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const double waited = engine::Time::RealtimeSinceStartupAsDouble() - startedAt;
  EXPECT_FALSE(routine.IsRunning());
  EXPECT_GE(waited, 7.0);
  EXPECT_LT(waited, 7.5);
  EXPECT_EQ(AppManager::Instance()->State(), AppState::OFFLINE);
  EXPECT_FALSE(AppManager::Instance()->IsSigned());
  EXPECT_EQ(log.Count("Firebase Authentication not reached"), 1u);
  // The next network check puts it back.
  engine_->RunSeconds(2.1);
  EXPECT_EQ(AppManager::Instance()->State(), AppState::ONLINE);
}

TEST_F(AppManagerTest, SettingsStoreIsAFileKeptBetweenRuns) {
  AppManager::Instance()->Initialize();
  ASSERT_NE(AppManager::Config(), nullptr);
  AppManager::Config()->Set<std::string>("PromoterConfig", "kept");
  EXPECT_TRUE(std::filesystem::exists(engine_.SaveDir().File("AppSettings.vaulty")));
  // Initializing again opens the store a second time, so the value read below has to come from the
  // file.
  AppManager::Instance()->Initialize();
  EXPECT_EQ(AppManager::Config()->Get<std::string>("PromoterConfig", ""), "kept");
}

TEST_F(AppManagerTest, DamagedSettingsStoreIsReportedAndOpensEmpty) {
  // The damaged file has to be there before Initialize, which is what opens the store.
  std::ofstream(engine_.SaveDir().File("AppSettings.vaulty"), std::ios::binary) << "not a store";
  engine::LogCapture log;
  AppManager::Instance()->Initialize();
  ASSERT_NE(AppManager::Config(), nullptr);
  EXPECT_TRUE(log.Contains("AppSettings store error: CorruptedFile"));
  EXPECT_FALSE(AppManager::Config()->Has("PromoterConfig"));
  // Writing and opening again shows that the store is usable after the damage and that the bad
  // contents do not come back.
  AppManager::Config()->Set<std::string>("PromoterConfig", "again");
  AppManager::Instance()->Initialize();
  EXPECT_EQ(AppManager::Config()->Get<std::string>("PromoterConfig", ""), "again");
}

TEST_F(AppManagerTest, NetworkStateFollowsReachabilityEveryTwoSeconds) {
  AppManager* manager = AppManager::Instance();
  engine::Application::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
  // The checks fall on both sides of the two-second mark: at 1.9 s the old state still stands, and
  // at 2.1 s the change has been noticed.
  engine_->RunSeconds(1.9);
  EXPECT_EQ(manager->State(), AppState::ONLINE);
  engine_->RunSeconds(0.2);
  EXPECT_EQ(manager->State(), AppState::OFFLINE);
}

}  // namespace
