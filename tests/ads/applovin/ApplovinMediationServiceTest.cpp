/*
 * Follows the start of the AppLovin service against the simulated MAX SDK: the wait for the
 * consent module, the values handed to the SDK, the reported outcome and the consent changes that
 * come later. Simulator settings and the JSON config have to be complete before NewService and
 * Initialize, and Settle then lets the answers arrive. The table tests renew the simulator and the
 * service for each row but start the consent module on the first row only.
 */
#include "ApplovinFlow.h"

namespace applovintest {
namespace {

using platform::applovin::MaxSdk;

TEST_F(ApplovinFlow, StartsTheSdkAfterConsentWithKeyUserIdAndConsentFirst) {
  ApplySim();
  ApplovinMediationService& service = NewService();
  service.Initialize();  // the consent module has not reported yet
  Settle(1.0);
  EXPECT_EQ(MaxSimulator::Count("InitializeSdk"), 0u) << "the SDK waits for the consent module";
  // Initialize is not called again: the consent module's report alone releases the start that was
  // left waiting.
  ConsentReady();
  Settle(1.0);
  ASSERT_TRUE(serviceResult_);
  EXPECT_EQ(*serviceResult_, InitializationResult::Initialized);
  const auto names = CallNames();
  // IndexOf gives the list's size for a name it does not find. Without this check a missing
  // InitializeSdk would count as coming last, and the two order checks below could pass for an SDK
  // that never started.
  ASSERT_LT(IndexOf(names, "InitializeSdk"), names.size());
  EXPECT_LT(IndexOf(names, "SetSdkKey"), IndexOf(names, "InitializeSdk"));
  EXPECT_LT(IndexOf(names, "SetHasUserConsent"), IndexOf(names, "InitializeSdk"))
      << "the SDK learns the consent before it starts";
  EXPECT_EQ(MaxSimulator::SdkKey(), "test-sdk-key");
  EXPECT_EQ(MaxSimulator::UserId(), platform::adjust::AdjustSettings{}.adid);
  EXPECT_EQ(MaxSimulator::HasUserConsent(), 1);
  EXPECT_TRUE(MaxSimulator::Muted());
  ASSERT_NE(service.RewardedVideo(), nullptr);
  ASSERT_NE(service.Interstitial(), nullptr);
}

// The start's outcomes: the report, the reason, and whether the fronts exist.
TEST_F(ApplovinFlow, StartOutcomesTable) {
  struct Case {
    const char* name;
    std::function<void(nlohmann::json&, MaxSimulatorSettings&)> edit;
    InitializationResult result;
    FailureReason reason;
    bool frontsBuilt;
  };
  // Only an empty key is refused; three spaces pass. A failed start does not always mean missing
  // fronts: they exist when the SDK itself reports failure, but not after a bad key or a timeout.
  // Unknown is the reason that goes with success.
  const Case cases[] = {
      {"success", [](auto&, auto&) {}, InitializationResult::Initialized, FailureReason::Unknown,
       true},
      {"empty key", [](auto& c, auto&) { c["_maxSdkKey"] = ""; },
       InitializationResult::FailedToInitialize, FailureReason::InvalidConfig, false},
      {"blank key is accepted", [](auto& c, auto&) { c["_maxSdkKey"] = "   "; },
       InitializationResult::Initialized, FailureReason::Unknown, true},
      {"SDK reports failure", [](auto&, auto& s) { s.startSucceeds = false; },
       InitializationResult::FailedToInitialize, FailureReason::ThirdParty, true},
      {"SDK never reports", [](auto&, auto& s) { s.delivery = CallbackDelivery::Never; },
       InitializationResult::FailedToInitialize, FailureReason::Timeout, false},
  };
  bool consentStarted = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MaxSimulator::Reset();
    config_ = BaseServiceConfig();
    // Two seconds fall inside the three that Settle runs below, so the row whose SDK never answers
    // reaches its timeout; with the base value of 10 there would be no report yet.
    config_["sdkStartTimeout"] = 2;
    sim_ = MaxSimulatorSettings{};
    // The edit comes before ApplySim and NewService because each takes over the values as they
    // stand: later changes to sim_ or config_ would not reach this row.
    c.edit(config_, sim_);
    ApplySim();
    if (!consentStarted) ConsentReady();
    consentStarted = true;
    ApplovinMediationService& service = NewService();
    service.Initialize();
    Settle(3.0);
    ASSERT_TRUE(serviceResult_) << "the service must always report";
    EXPECT_EQ(*serviceResult_, c.result);
    EXPECT_EQ(service.FailureReason(), c.reason);
    EXPECT_EQ(service.RewardedVideo() != nullptr, c.frontsBuilt);
  }
}

TEST_F(ApplovinFlow, StartReportIsHandledOnTheMainThread) {
  // With the answers delivered on the SDK's thread, a state change made directly in the callback
  // would be counted as a violation. The counter is static, so it is cleared first to leave out
  // whatever ran before.
  sim_.delivery = CallbackDelivery::SdkThread;
  engine::MainThread::ResetViolations();
  StartedService();
  ASSERT_TRUE(serviceResult_);
  EXPECT_EQ(engine::MainThread::ViolationCount(), 0u)
      << "the service's state changed off the main thread";
  EXPECT_EQ(*serviceResult_, InitializationResult::Initialized);
}

// The AppLovin template's answer reaches the SDK (Unknown sends nothing), before the start and
// again at every later consent change.
TEST_F(ApplovinFlow, ConsentTable) {
  struct Case {
    std::optional<bool> applovin;  // none: not in the consent map
    int sdkConsent;                // what the SDK was told: -1 nothing, 0 false, 1 true
    const char* logged;
  };
  const Case cases[] = {{true, 1, "Applovin consent: Yes"},
                        {false, 0, "Applovin consent: No"},
                        {std::nullopt, -1, "Applovin consent: Unknown"}};
  bool consentStarted = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    MaxSimulator::Reset();
    std::map<std::string, bool> map;
    // For Unknown the key is left out of the map altogether, which is different from storing
    // false: the SDK must then be told nothing (-1), not "no" (0).
    if (c.applovin) map["hXfhZEqL2"] = *c.applovin;
    service_->consentMap = map;
    ApplySim();
    if (!consentStarted) ConsentReady();
    consentStarted = true;
    // The capture has to exist before Initialize, as the consent line is written during the start.
    engine::LogCapture log;
    ApplovinMediationService& service = NewService();
    service.Initialize();
    Settle(1.0);
    EXPECT_EQ(MaxSimulator::HasUserConsent(), c.sdkConsent);
    EXPECT_TRUE(log.Contains(c.logged));
  }
}

TEST_F(ApplovinFlow, LaterConsentChangesReachTheSdk) {
  StartedService();
  // Drops the consent call made during the start, so the one counted below can only come from the
  // player's new choice.
  MaxSimulator::ClearCalls();
  service_->PlayerChose({{"hXfhZEqL2", false}, {"lm8Bwsdi5wfZ_k", true}}, "", "");
  Settle(0.2);
  ASSERT_EQ(MaxSimulator::Count("SetHasUserConsent"), 1u);
  EXPECT_EQ(MaxSimulator::CallsNamed("SetHasUserConsent")[0].args[0], "false");
}

TEST_F(ApplovinFlow, ConsentManagerFailureStillStartsTheSdk) {
  ApplySim();
  // The failure must be set before Start runs the consent service. A consent module that failed
  // still counts as having reported, so it does not hold the SDK back.
  service_->startResult = InitializationResult::FailedToInitialize;
  lookup_->source.SetResult(Area::EuropeEconomicArea);
  Start();
  Settle(0.5);
  ApplovinMediationService& service = NewService();
  service.Initialize();
  Settle(1.0);
  EXPECT_EQ(MaxSimulator::Count("InitializeSdk"), 1u);
}

}  // namespace
}  // namespace applovintest
