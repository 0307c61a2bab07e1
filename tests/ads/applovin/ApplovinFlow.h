// One launch as the AppLovin service sees it: the consent module of the consent tests (a fake
// consent service whose consent map the test sets), the simulated MAX SDK reset to its
// defaults, the Adjust stand-in, the service's settings asset built from a JSON object the
// test edits, and a fresh service with a link standing in for the ad module.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../../services/consent/support/ConsentLaunch.h"
#include "ads/applovin/ApplovinLinks.h"
#include "ads/applovin/ApplovinMediationService.h"
#include "ads/applovin/BusinessFullscreenAd.h"
#include "platform/adjust/Adjust.h"
#include "platform/applovin/MaxSdk.h"
#include "platform/applovin/MaxSimulator.h"

namespace applovintest {

using namespace CorvellaGames::AdlumenModule;
using namespace CorvellaGames::AdlumenModule::Services::Applovin;
using consenttest::AssetsWith;
using CorvellaGames::DataUsageConsent::Area;
using CorvellaGames::Kitsmith::FailureReason;
using CorvellaGames::Kitsmith::InitializationResult;
using platform::applovin::CallbackDelivery;
using platform::applovin::MaxSimulator;
using platform::applovin::MaxSimulatorSettings;
using platform::applovin::SimulatedNetwork;

inline nlohmann::json BaseServiceConfig() {
  return {{"_maxSdkKey", "test-sdk-key"},
          {"_androidRewardedVideoAdUnitID", "rv-default"},
          {"_androidFastRewardedVideoAdUnitId", ""},
          {"_androidInterstitialAdUnitID", "inter-default"},
          {"_androidFirstRewardedVideoTimeout", 10},
          {"_androidRewardedVideoForceSwitchInterval", 120},
          {"sdkStartTimeout", 10}};
}

class ApplovinFlow : public consenttest::ConsentFlow {
 protected:
  void SetUp() override {
    MaxSimulator::Reset();
    platform::adjust::Adjust::Reset();
    ConsentFlow::SetUp();
    ApplovinLinks::SetAdlumen(&adlumen_);
    // Consent is known for AppLovin unless a test says otherwise.
    service_->consentMap = std::map<std::string, bool>{{"hXfhZEqL2", true}};
  }
  void TearDown() override {
    ApplovinLinks::SetAdlumen(nullptr);
    MaxSimulator::Reset();
    platform::adjust::Adjust::Reset();
    ConsentFlow::TearDown();
  }

  // Sets the simulator (before the service starts the SDK).
  MaxSimulatorSettings& Sim() { return sim_; }
  void ApplySim() { MaxSimulator::SetSettings(sim_); }

  // The consent module reports (the player's area is in the EEA, consent from the fake map).
  void ConsentReady() {
    lookup_->source.SetResult(Area::EuropeEconomicArea);
    Start();
    Settle(0.5);
    ASSERT_TRUE(reported_) << "the consent module did not report";
  }

  // A fresh service over the given settings; Initialize starts it.
  ApplovinMediationService& NewService() {
    consenttest::SettingsAssets::SetReader(
        AssetsWith({{"Config/DataUsageConsentConfig", "{}"},
                    {"Config/ApplovinMediationServiceConfig", config_.dump()}}));
    ApplovinMediationService::ResetForTests();
    ApplovinMediationService& service = ApplovinMediationService::Instance();
    serviceResult_.reset();
    service.WhenReady([this](InitializationResult r) { serviceResult_ = r; });
    return service;
  }
  // Consent, simulator, service: started and reported.
  ApplovinMediationService& StartedService() {
    ApplySim();
    ConsentReady();
    ApplovinMediationService& service = NewService();
    service.Initialize();
    Settle(1.0);
    return service;
  }

  // Lets the SDK's answers land: waits for its thread, then runs frames, a few times.
  void Settle(double seconds) {
    const int steps = 10;
    for (int i = 0; i < steps; ++i) {
      MaxSimulator::WaitIdle();
      platform::adjust::Adjust::WaitIdle();
      Run(seconds / steps);
    }
    MaxSimulator::WaitIdle();
    Run(2.0 / 60);
  }

  std::vector<std::string> CallNames() const {
    std::vector<std::string> names;
    for (const auto& call : MaxSimulator::Calls()) names.push_back(call.name);
    return names;
  }
  static size_t IndexOf(const std::vector<std::string>& names, const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return i;
    return names.size();
  }

  nlohmann::json config_ = BaseServiceConfig();
  MaxSimulatorSettings sim_;
  StandaloneAdlumenLink adlumen_;
  std::optional<InitializationResult> serviceResult_;
};

}  // namespace applovintest
