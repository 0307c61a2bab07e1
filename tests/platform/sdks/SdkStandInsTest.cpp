#include <gtest/gtest.h>

#include <thread>

#include "platform/adjust/Adjust.h"
#include "platform/admost/AMRSDK.h"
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
  admost::AMRSDK::setAdjustUserId(adid);
  ASSERT_EQ(admost::AMRSDK::StartConfigs().size(), 1u);
  EXPECT_EQ(admost::AMRSDK::StartConfigs()[0].UserConsent, "1");
  EXPECT_EQ(admost::AMRSDK::AdjustUserIds(), std::vector<std::string>{adid});
}

TEST(SdkStandIns, CanBeToldToFail) {
  admost::AMRSDK::Reset();
  admost::AMRSDK::SetSettings({false, "bad id"});
  std::string error;
  admost::AMRSDK::startWithConfig({}, [&](bool ok, std::string e) { error = ok ? "" : e; });
  admost::AMRSDK::WaitIdle();
  EXPECT_EQ(error, "bad id");

  facebook::FB::Reset();
  facebook::FB::SetSettings({false, "1"});
  bool completed = false;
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
  EXPECT_EQ(firebase::FirebaseApp::DefaultInstance(), nullptr);

  onlineservices::OnlineServices::Reset();
  onlineservices::OnlineServices::SetSettings({onlineservices::StartOutcome::Fault, "boom"});
  std::string fault;
  onlineservices::OnlineServices::InitializeAsync({"production"},
                                                  [&](std::string f) { fault = f; });
  onlineservices::OnlineServices::WaitIdle();
  EXPECT_EQ(fault, "boom");
  EXPECT_EQ(onlineservices::OnlineServices::StartOptions().at(0).environmentName, "production");
  EXPECT_EQ(onlineservices::OnlineServices::State(),
            onlineservices::ServicesInitializationState::Uninitialized);
}

TEST(SdkStandIns, AdjustCanKeepTheDeviceIdBack) {
  adjust::Adjust::Reset();
  adjust::Adjust::SetSettings({"id", false});
  bool answered = false;
  adjust::Adjust::GetAdid([&](std::string) { answered = true; });
  adjust::Adjust::WaitIdle();
  EXPECT_FALSE(answered);
  EXPECT_EQ(adjust::Adjust::Calls(), std::vector<std::string>{"GetAdid"});
  adjust::Adjust::Reset();
}

}  // namespace
