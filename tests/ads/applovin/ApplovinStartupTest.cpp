/*
 * Tests the way from the ad module's settings to the mediation service it registers, and a
 * rewarded request through the service chosen. The order matters: the AppLovin service is offered,
 * Adlumen is reset and its config set, and only then does RegisterChosenServiceAndInject read the
 * name; Tunara, Hoardly and Adlumen are initialized after that. Services, analytics and
 * reachability are process-wide state behind static calls, so the tests set, reset or clear what
 * they rely on.
 */
#include "ads/applovin/ApplovinStartup.h"

#include <gtest/gtest.h>

#include <thread>

#include "../core/support/AdsLaunch.h"
#include "ApplovinFlow.h"
#include "ads/core/AdsStartup.h"
#include "ads/core/Services/Dummy/DummyMediationService.h"
#include "engine/Log.h"
#include "framework/core/CGUtility.h"
#include "framework/hoardly/Hoardly.h"
#include "services/analytics/tunara/Tunara.h"

namespace applovintest {
namespace {

using CorvellaGames::AdlumenModule::Services::Dummy::DummyMediationService;

using ApplovinStartup = ApplovinFlow;

// AdlumenConfig.MediationService picks the service that the ad module's start-up registers:
// AppLovin by its name (offered by the AppLovin library), the dummy by "Dummy", nobody by a
// name no library offers (an error line names it).
TEST_F(ApplovinStartup, TheAdModuleSettingsChooseWhichServiceRegisters) {
  RegisterApplovinMediationService();
  RegisterApplovinMediationService();  // a second call changes nothing
  struct Case {
    const char* name;
    IMediationService* (*expected)();  // read after the fresh service exists
  };
  // Functions instead of ready pointers, because NewService resets the AppLovin service for each
  // row and an address taken while the table is built could be out of date by the time it is
  // compared.
  const Case cases[] = {
      {"Applovin", [] -> IMediationService* { return &ApplovinMediationService::Instance(); }},
      {"Dummy", [] -> IMediationService* { return &DummyMediationService::Instance(); }},
      {"Nobody", [] -> IMediationService* { return nullptr; }}};
  // "Applovin" is listed once in spite of the two calls above, and "Dummy" is offered without
  // being registered by this test.
  EXPECT_EQ(AdsStartup::MediationServiceNames(), (std::vector<std::string>{"Applovin", "Dummy"}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewService();
    Adlumen::ResetForTests();
    ASSERT_NE(Adlumen::Config(), nullptr);
    // The name goes in after the reset and before the registration that reads it.
    Adlumen::Config()->MediationService = c.name;
    engine::LogCapture log;
    AdsStartup::RegisterChosenServiceAndInject();
    EXPECT_EQ(Adlumen::Service(), c.expected());
    // Checks both directions: the unknown name must leave an error line that contains it, and the
    // two known names must leave none.
    EXPECT_EQ(log.Contains(engine::LogChannel::Error, "Nobody"), c.expected() == nullptr);
  }
}

// The whole path of a rewarded request with the start-up's default choice: Adlumen's facade,
// the AppLovin service, the simulated MAX SDK (its callbacks on the SDK's own thread) and back;
// the request is answered once, on the main thread, whichever of the reward and the hide the
// SDK reports first.
TEST_F(ApplovinStartup, ARewardedRequestGoesThroughAppLovinAndIsAnsweredOnceOnTheMainThread) {
  RegisterApplovinMediationService();
  adstest::RecordingAnalytics analytics;
  // Adlumen is given a raw pointer to a local object, so the pointer is cleared at the end of the
  // test, before the object is destroyed.
  AdlumenDependencies::SetAnalytics(&analytics);
  // The engine and Kitsmith's connection manager each hold their own reachability, so both are set
  // to connected.
  engine::Application::SetReachabilityOverride(
      engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  CorvellaGames::Kitsmith::Managers::InternetConnectionManager::SetNetworkReachability(
      CorvellaGames::Kitsmith::Managers::NetworkReachability::ReachableViaLocalAreaNetwork);
  const std::thread::id mainThread = std::this_thread::get_id();
  bool consentStarted = false;
  for (bool rewardFirst : {true, false}) {
    SCOPED_TRACE(rewardFirst ? "reward then hide" : "hide then reward");
    MaxSimulator::Reset();
    sim_ = MaxSimulatorSettings{};
    sim_.delivery = CallbackDelivery::SdkThread;
    sim_.rewardBeforeHide = rewardFirst;
    // The length decides the checks after Show: one second in, the 2 s video is still running and
    // no answer may have come; another three seconds carry the test well past its end.
    sim_.adDurationSeconds = 2.0;
    sim_.networksByAdUnit["rv-default"] = {{"DefaultNet", 1.0, 1.0, 3, 3}};
    ApplySim();
    if (!consentStarted) ConsentReady();
    consentStarted = true;
    NewService();
    Adlumen::ResetForTests();
    ASSERT_NE(Adlumen::Config(), nullptr);
    // Nothing in this test sets the name, so this makes sure that it is the default choice that
    // leads to AppLovin.
    ASSERT_EQ(Adlumen::Config()->MediationService, kApplovinServiceName);
    CorvellaGames::TunaraModule::Tunara::ResetForTests();
    CorvellaGames::HoardlyModule::Hoardly::ResetForTests();
    AdsStartup::RegisterChosenServiceAndInject();
    ASSERT_EQ(Adlumen::Service(), &ApplovinMediationService::Instance());
    CorvellaGames::TunaraModule::Tunara::Instance().Initialize();
    CorvellaGames::HoardlyModule::Hoardly::Instance().Initialize();
    std::optional<InitializationResult> ready;
    Adlumen::Instance().WhenReady([&](InitializationResult r) { ready = r; });
    Adlumen::Instance().Initialize();
    Settle(4.0);
    // An empty optional is unequal to any value, so this fails for a report that never came as
    // well as for a failed one.
    ASSERT_EQ(ready, InitializationResult::Initialized);
    // The test never calls Load; the ad is there because the modules fetched it themselves during
    // the four seconds above.
    ASSERT_TRUE(Adlumen::RewardedVideo().IsLoaded());

    // The sum of both counters is what must be 1: it catches a request answered twice, answered by
    // both callbacks or not answered. offMainThread is only ever or-ed, so a later call on the
    // right thread cannot hide an earlier one on the wrong thread.
    int success = 0, failure = 0;
    bool offMainThread = false;
    Adlumen::RewardedVideo().Show(
        [&] {
          ++success;
          offMainThread |= std::this_thread::get_id() != mainThread;
        },
        [&] {
          ++failure;
          offMainThread |= std::this_thread::get_id() != mainThread;
        });
    // Checked before any frame has run, so Show has to reach the SDK within the call itself.
    EXPECT_EQ(MaxSimulator::Count("ShowRewardedAd"), 1u);
    Settle(1.0);
    EXPECT_EQ(success + failure, 0) << "the video is still on screen";
    Settle(3.0);
    EXPECT_EQ(success + failure, 1);
    EXPECT_FALSE(offMainThread);
  }
  AdlumenDependencies::SetAnalytics(nullptr);
}

// With "Dummy" chosen, the same request is served by the dummy service: the simulated SDK is
// never asked to show, and the request is answered once, on the main thread.
TEST_F(ApplovinStartup, WithTheDummyChosenTheDummyServesTheRewardedRequest) {
  // AppLovin is offered here too, so the dummy has to win by its name in the settings and not for
  // lack of another choice.
  RegisterApplovinMediationService();
  adstest::RecordingAnalytics analytics;
  AdlumenDependencies::SetAnalytics(&analytics);
  engine::Application::SetReachabilityOverride(
      engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  CorvellaGames::Kitsmith::Managers::InternetConnectionManager::SetNetworkReachability(
      CorvellaGames::Kitsmith::Managers::NetworkReachability::ReachableViaLocalAreaNetwork);
  ApplySim();
  ConsentReady();
  NewService();
  Adlumen::ResetForTests();
  DummyMediationService::ResetForTests();
  auto dummy = std::make_unique<
      CorvellaGames::AdlumenModule::Services::Dummy::DummyMediationServiceConfig>();
  dummy->ShowRewardedVideoOnScreen = false;  // answered by its setting, as in headless runs
  // Ownership of the settings moves to the dummy service. They are put in after its reset and
  // before the registration, so the service chosen below works with them.
  DummyMediationService::SetSettingsForTesting(std::move(dummy));
  ASSERT_NE(Adlumen::Config(), nullptr);
  Adlumen::Config()->MediationService = "Dummy";
  CorvellaGames::TunaraModule::Tunara::ResetForTests();
  CorvellaGames::HoardlyModule::Hoardly::ResetForTests();
  AdsStartup::RegisterChosenServiceAndInject();
  ASSERT_EQ(Adlumen::Service(), &DummyMediationService::Instance());
  CorvellaGames::TunaraModule::Tunara::Instance().Initialize();
  CorvellaGames::HoardlyModule::Hoardly::Instance().Initialize();
  std::optional<InitializationResult> ready;
  Adlumen::Instance().WhenReady([&](InitializationResult r) { ready = r; });
  Adlumen::Instance().Initialize();
  Settle(4.0);
  ASSERT_EQ(ready, InitializationResult::Initialized);
  ASSERT_TRUE(Adlumen::RewardedVideo().IsLoaded());
  const std::thread::id mainThread = std::this_thread::get_id();
  int success = 0, failure = 0;
  bool offMainThread = false;
  Adlumen::RewardedVideo().Show(
      [&] {
        ++success;
        offMainThread |= std::this_thread::get_id() != mainThread;
      },
      [&] {
        ++failure;
        offMainThread |= std::this_thread::get_id() != mainThread;
      });
  // With no video to sit through, one second is enough. Unlike in the AppLovin test the outcome is
  // fixed as well: exactly one success and no failure.
  Settle(1.0);
  EXPECT_EQ(success, 1);
  EXPECT_EQ(failure, 0);
  EXPECT_FALSE(offMainThread);
  // The simulator was configured as usual, so zero loads and zero shows mean that the rewarded
  // request went past AppLovin entirely.
  EXPECT_EQ(MaxSimulator::Count("ShowRewardedAd"), 0u);
  EXPECT_EQ(MaxSimulator::Count("LoadRewardedAd"), 0u);
  // Takes the test's settings away and then resets the service, so that the switched-off video
  // does not carry over into later tests.
  DummyMediationService::SetSettingsForTesting(nullptr);
  DummyMediationService::ResetForTests();
  AdlumenDependencies::SetAnalytics(nullptr);
}

TEST_F(ApplovinStartup, TheShippedSettingsChooseAppLovinWithPlaceholderIds) {
  // Replaces the in-memory reader that NewService installs, so neither config below is built from
  // a test's JSON.
  CorvellaGames::Kitsmith::Utilities::SettingsAssets::SetReader({});
  auto adlumen = CorvellaGames::Kitsmith::CGUtility::LoadConfig<AdlumenConfig>();
  ASSERT_TRUE(adlumen);
  EXPECT_EQ(adlumen->MediationService, kApplovinServiceName);
  // Looks at a config built without any asset, so the code's own default is held to the same name
  // as the loaded settings.
  EXPECT_EQ(AdlumenConfig().MediationService, kApplovinServiceName) << "the default";
  auto config = CorvellaGames::Kitsmith::CGUtility::LoadConfig<ApplovinMediationServiceConfig>();
  ASSERT_TRUE(config);
  EXPECT_FALSE(config->ApplicationID().empty());
  // Equal ids fold into one entry, so a size of two means the loaded settings hold a fast id that
  // differs from the default one.
  EXPECT_EQ(config->RewardedVideoAdUnitIds().size(), 2u);
}

}  // namespace
}  // namespace applovintest
