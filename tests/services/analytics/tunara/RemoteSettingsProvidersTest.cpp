// The two remote-settings providers over their stand-ins: the Firebase calls in order, the
// values read from the stand-in's file, failed and hung steps, the 32-bit range, and the Admost
// getters with and without a started SDK.
#include <fstream>

#include "TunaraTestSupport.h"
#include "framework/bridges/CGAdmostBridge.h"
#include "framework/bridges/CGFirebaseBridge.h"
#include "framework/managers/TimeoutManager.h"
#include "platform/admost/AMRRemoteConfig.h"
#include "platform/admost/AMRSDK.h"
#include "platform/firebase/FirebaseApp.h"
#include "platform/firebase/FirebaseRemoteConfig.h"
#include "services/analytics/tunara/AdmostRemoteConfigService.h"
#include "services/analytics/tunara/FirebaseRemoteConfigService.h"

namespace tunaratest {
namespace {

using platform::admost::AMRRemoteConfig;
using platform::admost::AMRSDK;
using platform::firebase::FirebaseRemoteConfig;
using platform::firebase::RemoteConfigStep;
using platform::firebase::StepOutcome;

// The order matches the asset's field list, which the Admost getter test addresses by index: 1 is
// count, 5 is title, 6 is mode.
const std::vector<std::string> kKeys = {"flag",    "count", "big",  "ratio",
                                        "precise", "title", "mode", "payload"};

class RemoteSettingsProviders : public TunaraTest {
 protected:
  void SetUp() override {
    // The base goes first, because the settings below are written into the assets_ map and the
    // engine that it provides.
    TunaraTest::SetUp();
    FirebaseRemoteConfig::Reset();
    platform::firebase::FirebaseApp::Reset();
    AMRSDK::Reset();
    AMRRemoteConfig::Reset();
    CGFirebaseBridge::ResetForTests();
    CGAdmostBridge::ResetForTests();
    FirebaseRemoteConfigService::ResetForTests();
    AdmostRemoteConfigService::ResetForTests();
    assets_["Config/AdmostConfig"] = R"({"AndroidAppId": "test-app"})";
    // An empty object leaves the provider on its built-in settings, which show up as 5000 and 42
    // in the recorded calls.
    SetFirebaseSettings(R"({})");
  }
  void TearDown() override {
    Settle();
    FirebaseRemoteConfig::Reset();
    TunaraTest::TearDown();
  }
  // Call this before the provider is registered, so that the settings are in place when it reads
  // them.
  void SetFirebaseSettings(const std::string& json) {
    assets_["Config/FirebaseRemoteConfigServiceConfig"] = json;
  }
  void WriteFetchedValues(const nlohmann::json& values) {
    std::ofstream(engine_.SaveDir().File("firebase-remote-config.json")) << values.dump();
  }
  void Settle(int frames = 6) {
    for (int i = 0; i < frames; ++i) {
      FirebaseRemoteConfig::WaitIdle();
      platform::firebase::FirebaseApp::WaitIdle();
      AMRSDK::WaitIdle();
      engine_->RunFrames(1);
    }
  }
  // Runs frames until Tunara has reported (at most `frames`).
  bool SettleUntilReported(int frames) {
    // The check comes before each step, so no frame runs once Tunara has reported. The check after
    // the loop catches a report made in the very last frame.
    for (int i = 0; i < frames; ++i) {
      if (Reported()) return true;
      Settle(1);
    }
    return Reported().has_value();
  }
  // Gives no value while the provider is still working, so a comparison with a result fails
  // instead of matching a passing state.
  std::optional<InitializationResult> FirebaseReport() {
    InitializationResult state = FirebaseRemoteConfigService::Instance().State().Value();
    if (!IsFinal(state)) return std::nullopt;
    return state;
  }

  // The starting values of its fields serve as the defaults: count is 1, big is 2, ratio is 0.5
  // and title is "t".
  KindsAsset asset_;
};

// Initialize is called with the bridge down, so no SDK call may be made yet. Once the bridge is up
// the provider runs settings, defaults, fetch and activate in turn, and Tunara then copies the
// values into the asset.
TEST_F(RemoteSettingsProviders, FirebaseWaitsForItsBridgeThenCallsTheSdkInOrderAndSyncsTheFile) {
  // The keys big and precise are left out, so at least one field has to fall back to its default.
  WriteFetchedValues({{"flag", true},
                      {"count", 42},
                      {"title", "fire"},
                      {"mode", 1},
                      {"ratio", 0.75},
                      {"payload", R"({"level": 9, "name": "f"})"}});
  FirebaseRemoteConfigService::Register();
  Map(kKeys, "FirebaseRemoteConfigService");
  Tunara::RegisterConfig(&asset_);
  Tunara::Instance().Initialize();
  Settle();
  EXPECT_TRUE(FirebaseRemoteConfig::Calls().empty());  // the bridge has not reported
  EXPECT_FALSE(Reported());

  CGFirebaseBridge::Instance().Initialize();
  ASSERT_TRUE(SettleUntilReported(30));

  // The whole list is compared, so an extra, repeated or reordered call fails the test. The 5000
  // appears twice because the fetch timeout goes into the settings and into the fetch itself.
  EXPECT_EQ(FirebaseRemoteConfig::Calls(),
            (std::vector<std::string>{"SetConfigSettings(5000,42)", "SetDefaults(9)", "Fetch(5000)",
                                      "Activate"}));
  // The SDK holds the default 1 even though 42 was fetched; defaults and fetched values are kept
  // apart.
  EXPECT_EQ(FirebaseRemoteConfig::Defaults().at("count"), 1);
  EXPECT_EQ(FirebaseReport(), InitializationResult::Initialized);
  EXPECT_EQ(Reported(), InitializationResult::Initialized);
  EXPECT_TRUE(asset_.flag);
  EXPECT_EQ(asset_.count, 42);
  EXPECT_EQ(asset_.title, "fire");
  EXPECT_EQ(asset_.ratio, 0.75f);
  EXPECT_EQ(asset_.mode, Mode::B);  // arrives as a 64-bit integer
  EXPECT_EQ(asset_.payload, (Payload{9, "f"}));
  EXPECT_EQ(asset_.big, 2);  // not fetched: the default taken by the SDK
  EXPECT_TRUE(log_.Contains("Tunara-Firebase: Fetch configurations"));
  EXPECT_TRUE(
      log_.Contains("Tunara: Initialized service 1/1: FirebaseRemoteConfigService; "
                    "Status: Initialized"));
}

// The file does hold 42 for count, but the fetch fails, so the value must never reach the asset.
// Tunara still reports success, because a failed provider has given its answer too.
TEST_F(RemoteSettingsProviders, AFailedFirebaseStepFailsOnceWithThirdPartyAndKeepsTheDefaults) {
  WriteFetchedValues({{"count", 42}});
  platform::firebase::RemoteConfigSettings faulty;
  faulty.outcomes[RemoteConfigStep::Fetch] = StepOutcome::Fault;
  faulty.errorCode = 8;
  faulty.errorMessage = "fetch throttled";
  FirebaseRemoteConfig::SetSettings(faulty);
  FirebaseRemoteConfigService::Register();
  Map(kKeys, "FirebaseRemoteConfigService");
  CGFirebaseBridge::Instance().Initialize();
  Settle();
  Tunara::RegisterConfig(&asset_);
  Tunara::Instance().Initialize();
  ASSERT_TRUE(SettleUntilReported(30));
  // Runs more frames after the report, so that a second failure message would have time to appear
  // before it is counted.
  Settle();

  EXPECT_TRUE(log_.Contains(engine::LogChannel::Error,
                            "[!] Error occured while Fetch. Error code: 8 fetch throttled"));
  EXPECT_EQ(FirebaseReport(), InitializationResult::FailedToInitialize);
  EXPECT_EQ(FirebaseRemoteConfigService::Instance().FailureReason(), FailureReason::ThirdParty);
  EXPECT_EQ(log_.Count("Tunara-Firebase: Initialization failed with reason: ThirdParty"), 1u);
  // The sequence stops at the failed step: without a fetch there is nothing to activate.
  auto calls = FirebaseRemoteConfig::Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Activate"), 0);
  EXPECT_EQ(Reported(), InitializationResult::Initialized);  // a failed provider still counts
  EXPECT_EQ(asset_.count, 1);
}

// With the bridge ready there is no wait left for a bridge window to bound, so the provider's own
// fetch timeout of 200 ms has to end the hung call.
TEST_F(RemoteSettingsProviders, AHungFetchIsBoundedByTheFetchTimeoutWhenTheBridgeIsAlreadyReady) {
  SetFirebaseSettings(R"({"fetchTimeout": 200})");
  platform::firebase::RemoteConfigSettings hanging;
  hanging.outcomes[RemoteConfigStep::Fetch] = StepOutcome::Hang;
  FirebaseRemoteConfig::SetSettings(hanging);
  FirebaseRemoteConfigService::Register();
  Map(kKeys, "FirebaseRemoteConfigService");
  CGFirebaseBridge::Instance().Initialize();
  Settle();
  ASSERT_TRUE(CGFirebaseBridge::Instance().Ready());
  Tunara::RegisterConfig(&asset_);
  Tunara::Instance().Initialize();

  ASSERT_TRUE(SettleUntilReported(600));  // 10 s of frames; the bound is 0.2 s
  EXPECT_EQ(FirebaseRemoteConfig::HungCount(), 1);
  EXPECT_EQ(FirebaseReport(), InitializationResult::FailedToInitialize);
  EXPECT_TRUE(log_.Contains(engine::LogChannel::Error, "Error occured while Fetch. "));
  EXPECT_EQ(asset_.count, 1);
}

// The bridge comes up only after Tunara has finished its pass. The provider then turns ready, but
// the asset is not synced again: count stays 1 although the file says 42.
TEST_F(RemoteSettingsProviders,
       ASlowFirebaseBridgeTimesTheProviderOutAndALateStartOnlySetsItsState) {
  WriteFetchedValues({{"count", 42}});
  FirebaseRemoteConfigService::Register();
  Map(kKeys, "FirebaseRemoteConfigService");
  Tunara::RegisterConfig(&asset_);
  // Created before Initialize, so that the provider waits in this 0.5 s window. The 60 frames
  // below last about one second, enough to see it close.
  Managers::TimeoutManager::Instance()->CreateContext(
      Managers::TimeoutManager::InitializationContext, 0.5f);
  Tunara::Instance().Initialize();
  ASSERT_TRUE(SettleUntilReported(60));
  EXPECT_EQ(FirebaseReport(), InitializationResult::FailedToInitialize);
  EXPECT_EQ(FirebaseRemoteConfigService::Instance().FailureReason(), FailureReason::Timeout);
  EXPECT_EQ(asset_.count, 1);  // the pass used the fallback

  CGFirebaseBridge::Instance().Initialize();
  Settle(20);
  EXPECT_TRUE(FirebaseRemoteConfigService::Instance().Ready());
  EXPECT_EQ(asset_.count, 1);
}

// 9999999999 is above 2147483647, the largest 32-bit value, so it cannot go into count. The update
// is refused with an error and the cached 4 stays, while the 64-bit big takes the same number.
TEST_F(RemoteSettingsProviders, AFirebaseValueBeyondThe32BitRangeKeepsTheCachedValue) {
  // The cached 4 differs from the default 1, so the result shows which of the two was kept.
  PrimeCache({{"count", int32_t{4}}});
  WriteFetchedValues({{"count", 9999999999}, {"big", 9999999999}});
  FirebaseRemoteConfigService::Register();
  Map(kKeys, "FirebaseRemoteConfigService");
  CGFirebaseBridge::Instance().Initialize();
  Settle();
  Tunara::RegisterConfig(&asset_);
  Tunara::Instance().Initialize();
  ASSERT_TRUE(SettleUntilReported(30));
  EXPECT_TRUE(log_.Contains(engine::LogChannel::Error, "Couldn't update cache for count (Int32)"));
  EXPECT_EQ(asset_.count, 4);
  EXPECT_EQ(asset_.big, 9999999999);
}

TEST_F(RemoteSettingsProviders, AdmostGettersGiveTheDefaultsUntilTheSdkIsStarted) {
  platform::admost::AMRRemoteConfigSettings remote;
  remote.values = nlohmann::json{{"count", 11}, {"mode", 2}};
  AMRRemoteConfig::SetSettings(remote);
  Tunara::RegisterConfig(&asset_);
  AdmostRemoteConfigService& admost = AdmostRemoteConfigService::Instance();
  // A reference to the asset's own field list; the indexes passed to the lambda below follow its
  // order.
  const auto& fields = asset_.RemoteFields().Fields();
  auto value = [&](size_t i) { return admost.GetValue(fields[i].type, fields[i].key).value; };
  EXPECT_EQ(value(1), RemoteValue(int32_t{1}));
  EXPECT_EQ(value(6), RemoteValue::Enum(0, fields[6].type.name));
  EXPECT_EQ(value(5), RemoteValue("t"));
  EXPECT_EQ(value(0), RemoteValue(false));
  EXPECT_EQ(value(3), RemoteValue(0.5f));
  // A key without a default gives a null value and an error line instead of a made-up value.
  EXPECT_TRUE(admost.GetValue(fields[1].type, "unknown").value.IsNull());
  EXPECT_TRUE(log_.Contains(engine::LogChannel::Error,
                            "unknown isn't in defaultValues dictionary. Returning\"default\"..."));

  AdmostRemoteConfigService::Register();
  Map(kKeys, "AdmostRemoteConfigService");
  Tunara::Instance().Initialize();
  // The bridge starts after Tunara here, so the provider is already waiting when the SDK comes up.
  CGAdmostBridge::Instance().Initialize();
  ASSERT_TRUE(SettleUntilReported(30));
  EXPECT_EQ(Reported(), InitializationResult::Initialized);
  EXPECT_EQ(value(1), RemoteValue(int32_t{11}));
  EXPECT_EQ(asset_.count, 11);
  EXPECT_EQ(asset_.mode, Mode::C);  // an enumeration value from the getter
  EXPECT_EQ(asset_.title, "t");     // not applicable: the default
}

// The remote value 11 is available, but the SDK start fails, so count keeps its 1. Tunara must
// still report, or the wait below would run out.
TEST_F(RemoteSettingsProviders, AFailedAdmostStartReportsThirdPartyAndTheFieldsKeepTheirValues) {
  platform::admost::AdmostSettings failing;
  failing.startSucceeds = false;
  AMRSDK::SetSettings(failing);
  platform::admost::AMRRemoteConfigSettings remote;
  remote.values = nlohmann::json{{"count", 11}};
  AMRRemoteConfig::SetSettings(remote);
  AdmostRemoteConfigService::Register();
  Map(kKeys, "AdmostRemoteConfigService");
  Tunara::RegisterConfig(&asset_);
  Tunara::Instance().Initialize();
  CGAdmostBridge::Instance().Initialize();
  ASSERT_TRUE(SettleUntilReported(30));
  EXPECT_EQ(AdmostRemoteConfigService::Instance().FailureReason(), FailureReason::ThirdParty);
  EXPECT_EQ(asset_.count, 1);
}

}  // namespace
}  // namespace tunaratest
