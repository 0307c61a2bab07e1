#include "framework/bridges/CGAdmostBridge.h"

#include "BridgeTestSupport.h"
#include "engine/Log.h"

namespace bridgetest {
namespace {

using platform::admost::AMRSDK;

class AdmostBridge : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    CGAdmostBridge::ResetForTests();
    // A valid configuration by default; tests about bad configurations overwrite or erase it.
    assets_["Config/AdmostConfig"] = R"({"AndroidAppId":"admost-android-1","IsHuaweiApp":true})";
  }
  CGAdmostBridge& bridge() { return CGAdmostBridge::Instance(); }
};

struct MappingCase {
  std::optional<UserResponse> answer;  // none: the id is not in the consent map (Unknown)
  Area area;
  // An unknown answer leaves the flag unset rather than "0", so that it differs from a refusal.
  std::optional<std::string> userConsent;
  const char* gdpr;
  const char* ccpa;
};

TEST_F(AdmostBridge, MapsTheConsentAnswerAndTheAreaToTheStartFlags) {
  // The consent flag follows the answer and the two law flags follow the area. California with a
  // No gives consent "0", GDPR "0" and CCPA "1".
  const MappingCase cases[] = {
      {UserResponse::Yes, Area::EuropeEconomicArea, "1", "1", "0"},
      {UserResponse::No, Area::California, "0", "0", "1"},
      {std::nullopt, Area::Safe, std::nullopt, "0", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gdpr + std::string(c.ccpa));
    // The SDK is reset together with the bridge, so that each case finds exactly one start
    // configuration.
    AMRSDK::Reset();
    CGAdmostBridge::ResetForTests();
    // The last case needs an empty map, so the answer of the case before must not stay behind.
    consent_.answers.clear();
    if (c.answer) consent_.answers[CGAdmostBridge::ADMOST_TEMPLATE_ID] = *c.answer;
    consent_.area = c.area;
    engine::LogCapture log;
    bridge().Initialize();
    Settle();
    ASSERT_EQ(AMRSDK::StartConfigs().size(), 1u);
    const auto config = AMRSDK::StartConfigs()[0];
    EXPECT_EQ(config.ApplicationIdAndroid, "admost-android-1");
    EXPECT_EQ(config.IsUserChild, "0");
    EXPECT_TRUE(config.IsHuaweiApp);
    EXPECT_TRUE(config.IsApiHttps);
    EXPECT_EQ(config.UserConsent, c.userConsent);
    EXPECT_EQ(config.SubjectToGDPR, c.gdpr);
    EXPECT_EQ(config.SubjectToCCPA, c.ccpa);
    EXPECT_TRUE(log.Contains(std::string("Admost consent: ") +
                             CorvellaGames::DataUsageConsent::UserResponseName(
                                 c.answer.value_or(UserResponse::Unknown))));
    EXPECT_EQ(ReportedBy(bridge()), InitializationResult::Initialized);
    // After a successful start the bridge hands Adjust's id to the SDK, once.
    EXPECT_EQ(AMRSDK::AdjustUserIds(),
              std::vector<std::string>{platform::adjust::Adjust::Settings().adid});
  }
}

TEST_F(AdmostBridge, WaitsForTheConsentModuleBeforeStartingTheSdk) {
  // SetUp has the module already initialized, so its state is cleared to make the bridge wait.
  consent_.state.reset();
  engine::LogCapture log;
  bridge().Initialize();
  Settle();
  EXPECT_TRUE(log.Contains(engine::LogChannel::Warning,
                           "DataUsageConsentManager is required for CGAdmostBridge"));
  EXPECT_TRUE(AMRSDK::StartConfigs().empty());
  consent_.Report(
      InitializationResult::FailedToInitialize);  // a failed consent module also lets it go
  Settle();
  EXPECT_EQ(AMRSDK::StartConfigs().size(), 1u);
  EXPECT_EQ(ReportedBy(bridge()), InitializationResult::Initialized);
}

TEST_F(AdmostBridge, ConfigurationErrorsFailWithInvalidConfigWithoutStartingTheSdk) {
  // The empty string stands for a missing asset, the other for an asset with an empty id. Both
  // fail with the same reason, but only the second logs the message about the application id.
  for (const char* asset : {"", R"({"AndroidAppId":""})"}) {
    CGAdmostBridge::ResetForTests();
    if (*asset) {
      assets_["Config/AdmostConfig"] = asset;
    } else {
      assets_.erase("Config/AdmostConfig");
    }
    engine::LogCapture log;
    bridge().Initialize();
    Settle();
    EXPECT_EQ(ReportedBy(bridge()), InitializationResult::FailedToInitialize);
    EXPECT_EQ(bridge().FailureReason(), FailureReason::InvalidConfig);
    EXPECT_EQ(log.Contains(engine::LogChannel::Error, "Application ID is invalid!"), *asset != 0);
  }
  // The SDK is not reset within the loop, so this covers both cases.
  EXPECT_TRUE(AMRSDK::StartConfigs().empty());
}

TEST_F(AdmostBridge, SdkStartFailureIsThirdPartyWithTheSdkMessage) {
  AMRSDK::SetSettings({false, "no fill config"});
  engine::LogCapture log;
  bridge().Initialize();
  Settle();
  EXPECT_EQ(ReportedBy(bridge()), InitializationResult::FailedToInitialize);
  EXPECT_EQ(bridge().FailureReason(), FailureReason::ThirdParty);
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "OnInitialized: no fill config"));
  // The Adjust id is passed on only after a successful start.
  EXPECT_TRUE(AMRSDK::AdjustUserIds().empty());
}

TEST_F(AdmostBridge, OfflineStartFailsAndStartsLateWhenTheNetworkReturns) {
  Managers::InternetConnectionManager::SetNetworkReachability(
      Managers::NetworkReachability::NotReachable);
  bridge().Initialize();
  Settle();
  EXPECT_EQ(ReportedBy(bridge()), InitializationResult::FailedToInitialize);
  EXPECT_EQ(bridge().FailureReason(), FailureReason::NoInternet);
  EXPECT_TRUE(AMRSDK::StartConfigs().empty());
  bool initialized = false;
  // Registered after the failure has been reported, so it can only be called by the later start.
  bridge().WhenInitialized([&] { initialized = true; });
  Managers::InternetConnectionManager::SetNetworkReachability(
      Managers::NetworkReachability::ReachableViaCarrierDataNetwork);
  Settle();
  EXPECT_TRUE(initialized);
  EXPECT_TRUE(bridge().LateInitialized());
  // The offline attempt never reached the SDK, so the late start is the only one recorded.
  EXPECT_EQ(AMRSDK::StartConfigs().size(), 1u);
}

}  // namespace
}  // namespace bridgetest
