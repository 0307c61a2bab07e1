#include <gtest/gtest.h>

#include <thread>

#include "engine/MainThread.h"
#include "platform/adjust/Adjust.h"
#include "platform/admost/AMRSDK.h"
#include "platform/callbacks/CallbackThreads.h"
#include "platform/facebook/FB.h"
#include "platform/firebase/Crashlytics.h"
#include "platform/firebase/FirebaseApp.h"
#include "platform/onlineservices/OnlineServices.h"

namespace {

using namespace platform;

TEST(SdkStandIns, AnswerOnTheirOwnThreadAndRecordWhatTheyWereTold) {
  admost::AMRSDK::Reset();
  adjust::Adjust::Reset();
  auto caller = std::this_thread::get_id();
  // A default thread id also differs from the caller's, so the inequality checks alone would pass
  // without any callback. The checks on admostOk and adid show that both callbacks ran.
  std::thread::id admostThread, adjustThread;
  bool admostOk = false;
  admost::AMRSdkConfig config;
  config.ApplicationIdAndroid = "app-1";
  config.UserConsent = "1";
  admost::AMRSDK::startWithConfig(config, [&](bool ok, std::string) {
    admostOk = ok;
    admostThread = std::this_thread::get_id();
  });
  std::string adid;
  adjust::Adjust::GetAdid([&](std::string id) {
    adid = id;
    adjustThread = std::this_thread::get_id();
  });
  admost::AMRSDK::WaitIdle();
  adjust::Adjust::WaitIdle();
  EXPECT_TRUE(admostOk);
  EXPECT_NE(admostThread, caller);
  EXPECT_NE(adjustThread, caller);
  EXPECT_FALSE(adid.empty());
  // Passes the id from one SDK on to the other, which must keep it unchanged in its list of user
  // ids.
  admost::AMRSDK::setAdjustUserId(adid);
  ASSERT_EQ(admost::AMRSDK::StartConfigs().size(), 1u);
  EXPECT_EQ(admost::AMRSDK::StartConfigs()[0].UserConsent, "1");
  EXPECT_EQ(admost::AMRSDK::AdjustUserIds(), std::vector<std::string>{adid});
}

TEST(SdkStandIns, RecordTheThreadOfEachCallbackAndCanCallBackTwice) {
  admost::AMRSDK::Reset();
  adjust::Adjust::Reset();
  // The records are shared by the whole process, so entries from earlier tests would spoil the
  // exact counts below.
  CallbackThreads::Clear();
  auto settings = admost::AMRSDK::Settings();
  // Makes one start call answer twice, so both the callback's own list and the records must hold
  // two entries.
  settings.callbackCount = 2;
  admost::AMRSDK::SetSettings(settings);
  std::vector<std::thread::id> admostThreads;
  admost::AMRSDK::startWithConfig(
      {}, [&](bool, std::string) { admostThreads.push_back(std::this_thread::get_id()); });
  std::thread::id adjustThread;
  adjust::Adjust::GetAdid([&](std::string) { adjustThread = std::this_thread::get_id(); });
  admost::AMRSDK::WaitIdle();
  adjust::Adjust::WaitIdle();
  ASSERT_EQ(admostThreads.size(), 2u);
  // This local hides the namespace of the same name, but lookup before :: ignores variables, so
  // admost::AMRSDK still resolves further down.
  auto admost = CallbackThreads::RecordsOf("AMRSDK.startWithConfig");
  ASSERT_EQ(admost.size(), 2u);
  EXPECT_EQ(admost[0].thread, admostThreads[0]);
  EXPECT_FALSE(admost[0].onMainThread);
  auto adjust = CallbackThreads::RecordsOf("Adjust.GetAdid");
  ASSERT_EQ(adjust.size(), 1u);
  EXPECT_EQ(adjust[0].thread, adjustThread);
  EXPECT_FALSE(adjust[0].onMainThread);

  CallbackThreads::Record("called back on the main thread");
  auto here = CallbackThreads::RecordsOf("called back on the main thread");
  ASSERT_EQ(here.size(), 1u);
  // Compared with IsMainThread rather than with true, because this test does not bind the main
  // thread itself.
  EXPECT_EQ(here[0].onMainThread, engine::MainThread::IsMainThread());
  CallbackThreads::Clear();
  EXPECT_TRUE(CallbackThreads::Records().empty());
  // Takes back the doubled callback, which would otherwise carry over into later tests.
  admost::AMRSDK::Reset();
}

TEST(SdkStandIns, CanBeToldToFail) {
  admost::AMRSDK::Reset();
  admost::AMRSDK::SetSettings({false, "bad id"});
  std::string error;
  // A success would leave the text empty, so the comparison checks the failure and its message
  // together.
  admost::AMRSDK::startWithConfig({}, [&](bool ok, std::string e) { error = ok ? "" : e; });
  admost::AMRSDK::WaitIdle();
  EXPECT_EQ(error, "bad id");

  facebook::FB::Reset();
  facebook::FB::SetSettings({false, "1"});
  bool completed = false;
  // The completion callback takes no result and runs on failure too; only IsInitialized tells the
  // two apart.
  facebook::FB::Init([&] { completed = true; });
  facebook::FB::WaitIdle();
  EXPECT_TRUE(completed);
  EXPECT_FALSE(facebook::FB::IsInitialized());

  firebase::FirebaseApp::Reset();
  firebase::FirebaseApp::SetSettings(
      {firebase::DependencyStatus::UnavailableUpdaterequired, false, ""});
  firebase::DependencyCheckResult result;
  firebase::FirebaseApp::CheckAndFixDependenciesAsync(
      [&](firebase::DependencyCheckResult r) { result = r; });
  firebase::FirebaseApp::WaitIdle();
  EXPECT_EQ(result.status, firebase::DependencyStatus::UnavailableUpdaterequired);
  // After a failed dependency check there is no default instance to hand out.
  EXPECT_EQ(firebase::FirebaseApp::DefaultInstance(), nullptr);

  onlineservices::OnlineServices::Reset();
  onlineservices::OnlineServices::SetSettings({onlineservices::StartOutcome::Fault, "boom"});
  std::string fault;
  onlineservices::OnlineServices::InitializeAsync({"production"},
                                                  [&](std::string f) { fault = f; });
  onlineservices::OnlineServices::WaitIdle();
  EXPECT_EQ(fault, "boom");
  // The options are recorded even though the start faulted, and the state stays Uninitialized.
  EXPECT_EQ(onlineservices::OnlineServices::StartOptions().at(0).environmentName, "production");
  EXPECT_EQ(onlineservices::OnlineServices::State(),
            onlineservices::ServicesInitializationState::Uninitialized);
}

TEST(SdkStandIns, AdjustCanKeepTheDeviceIdBack) {
  adjust::Adjust::Reset();
  // The second field holds the answer back although an id is configured.
  adjust::Adjust::SetSettings({"id", false});
  bool answered = false;
  adjust::Adjust::GetAdid([&](std::string) { answered = true; });
  adjust::Adjust::WaitIdle();
  EXPECT_FALSE(answered);
  EXPECT_EQ(adjust::Adjust::Calls(), std::vector<std::string>{"GetAdid"});
  adjust::Adjust::Reset();
}

}  // namespace
