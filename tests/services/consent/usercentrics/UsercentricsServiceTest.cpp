#include "services/consent/usercentrics/UsercentricsDataUsageConsentService.h"

#include "../support/ConsentLaunch.h"
#include "engine/Log.h"
#include "framework/bridges/CGAdmostBridge.h"
#include "framework/bridges/CGFacebookBridge.h"
#include "framework/bridges/CGFirebaseBridge.h"
#include "framework/managers/InternetConnectionManager.h"
#include "platform/usercentrics/Usercentrics.h"

namespace consenttest {
namespace {

using CorvellaGames::Kitsmith::FailureReason;
using CorvellaGames::Kitsmith::Managers::InternetConnectionManager;
using CorvellaGames::Kitsmith::Managers::NetworkReachability;
using namespace platform::usercentrics;
using Cmp = UsercentricsDataUsageConsentService;

// The consent module over the real consent service and the SDK stand-in.
class CmpFlow : public ConsentFlow {
 protected:
  // The scenario and the reachability are set before the base SetUp, because that one launches the
  // engine and pre-initializes the manager. The reset comes first so that no decision stored by an
  // earlier test is left.
  void SetUp() override {
    Usercentrics::Instance().Reset();
    UsercentricsScenario scenario;
    scenario.templateIds = {"Qn0FfuD2", "mjFsy8lQX", "zih2LTZ_z"};
    Usercentrics::Instance().SetScenario(scenario);
    InternetConnectionManager::SetNetworkReachability(
        NetworkReachability::ReachableViaLocalAreaNetwork);
    ConsentFlow::SetUp();
  }
  // The base quits first: its last frames still run against the SDK state of this test, which is
  // cleared only afterwards.
  void TearDown() override {
    ConsentFlow::TearDown();
    Usercentrics::Instance().Reset();
  }
  // Called from within Launch, so each launch gets a fresh service in place of the fake one. The
  // SDK is not reset here, so its scenario and stored decision survive a Quit and a second Launch.
  void RegisterService() override {
    Cmp::ResetForTests();
    Cmp::Register();
  }
  // WaitIdle lets the SDK finish its work and Run lets the engine deliver the outcome, which may
  // start another SDK call; hence four rounds. The default of 0.3 seconds gives 0.075 per round.
  void Settle(double seconds = 0.3) {
    for (int i = 0; i < 4; ++i) {
      Usercentrics::Instance().WaitIdle();
      Run(seconds / 4);
    }
  }
  // Works on a copy: changes to scenario_ reach the SDK only through Apply.
  UsercentricsScenario& Edit() {
    scenario_ = Usercentrics::Instance().Scenario();
    return scenario_;
  }
  void Apply() { Usercentrics::Instance().SetScenario(scenario_); }
  UsercentricsScenario scenario_;
};

TEST_F(CmpFlow, FirstLaunchInTheEeaShowsTheFirstLayerAndTakesOverTheChoice) {
  lookup_->source.SetResult(Area::EuropeEconomicArea);
  Start();
  Settle();
  Cmp& cmp = Cmp::Instance();
  EXPECT_TRUE(cmp.Ready());
  EXPECT_TRUE(cmp.ShouldCollectConsent());
  EXPECT_TRUE(cmp.ConsentMap()->empty()) << "nothing is known before the player chose";
  EXPECT_EQ(Usercentrics::Instance().OpenLayer(), LayerKind::First);
  // The start is not reported while the first layer is open; it waits for the player's answer.
  EXPECT_FALSE(reported_);
  EXPECT_EQ(Usercentrics::Instance().ObjectName, "Usercentrics");

  Usercentrics::Instance().AnswerLayer(true);
  Settle();
  ASSERT_TRUE(reported_);
  EXPECT_EQ(*reported_, InitializationResult::Initialized);
  EXPECT_EQ(Manager::UserConsent(), UserResponse::Yes);
  EXPECT_EQ(Manager::CurrentArea(), Area::EuropeEconomicArea);
  EXPECT_EQ(Manager::GetConsent("Qn0FfuD2"), UserResponse::Yes);
  // One accept must answer all three forms of the question: by template id, by number with a list,
  // and by a single 64-bit number.
  EXPECT_EQ(Manager::GetConsent(755, {1, 2}), UserResponse::Yes);
  EXPECT_EQ(Manager::GetConsent(uint64_t{41}), UserResponse::Yes);
  EXPECT_EQ(Manager::ConsentMap().size(), 3u);

  // The player opens the layer again from the settings screen and denies.
  int closed = 0;
  // Connected after the first answer, so that closing is not counted: the denial brings closed to
  // 1 and the later dismissal to 2.
  auto connection = Manager::AddBasicConsentFormClosed([&] { ++closed; });
  Manager::ShowBasicConsentForm();
  Settle();
  Usercentrics::Instance().AnswerLayer(false);
  Settle();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Manager::GetConsent("Qn0FfuD2"), UserResponse::No);
  EXPECT_EQ(Manager::GetConsent(755, {1}), UserResponse::No);
  EXPECT_EQ(Manager::GetConsent(uint64_t{41}), UserResponse::No);
  Manager::ShowBasicConsentForm();  // each dismissal raises the event again
  Settle();
  // An empty answer closes the layer without a choice, and the closed event is still raised.
  Usercentrics::Instance().AnswerLayer(std::nullopt);
  Settle();
  EXPECT_EQ(closed, 2);
  // The handler refers to a local variable, so it must be gone before the test returns.
  connection.Disconnect();
}

TEST_F(CmpFlow, ReturningPlayerGetsTheStoredConsentsBeforeTheReportWithoutALayer) {
  // A decision stored in the SDK together with the module's own consent makes this a returning
  // player; both must be in place before Start.
  Usercentrics::Instance().SetStoredDecision(true);
  Manager::SetUserConsentValue(UserResponse::Yes);
  lookup_->source.SetResult(Area::EuropeEconomicArea);
  int updates = 0;
  // Starts as true so that the later check for false also proves the handler ran.
  bool readyAtUpdate = true;
  auto connection = Manager::ConsentUpdated().Add([&] {
    ++updates;
    readyAtUpdate = Cmp::Instance().Ready();
  });
  Start();
  Settle();
  ASSERT_TRUE(reported_);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(readyAtUpdate) << "the consents are applied before the service reports";
  EXPECT_FALSE(Usercentrics::Instance().LayerOpen());
  EXPECT_EQ(Manager::GetConsent("zih2LTZ_z"), UserResponse::Yes);
  connection.Disconnect();
}

TEST_F(CmpFlow, VariantDecidesTheAreaAndMissingCmpDataLeavesTheModulesOwn) {
  // The lookup says EuropeEconomicArea in all three rounds, so Safe and California can only come
  // from the variant.
  const std::pair<std::optional<UsercentricsVariant>, Area> cases[] = {
      {UsercentricsVariant::Default, Area::Safe},
      {UsercentricsVariant::CCPA, Area::California},
      {std::nullopt, Area::EuropeEconomicArea},  // no CMP data: the looked-up area
  };
  for (const auto& [variant, area] : cases) {
    Edit().variant = variant;
    Apply();
    // SetUp has already launched once, so each round quits and launches again with the new
    // scenario. Launch creates a new FakeLookup, which is why the area is set after it.
    Quit();
    Launch();
    Manager::SetUserConsentValue(UserResponse::Yes);
    lookup_->source.SetResult(Area::EuropeEconomicArea);
    engine::LogCapture log;
    Start();
    Settle();
    EXPECT_EQ(Manager::CurrentArea(), area);
    EXPECT_EQ(log.Contains(engine::LogChannel::Warning, "CMP Data is null"), !variant.has_value());
  }
}

TEST_F(CmpFlow, TheChoiceOfAFirstLaunchMeansNoLayerOnTheNext) {
  lookup_->source.SetResult(Area::EuropeEconomicArea);
  Start();
  Settle();
  Usercentrics::Instance().AnswerLayer(false);
  Settle();
  ASSERT_TRUE(reported_);
  Quit();
  Launch();
  // The relaunch replaced the lookup, so the result given before the first Start no longer counts.
  lookup_->source.SetResult(Area::EuropeEconomicArea);
  Start();
  Settle();
  ASSERT_TRUE(reported_);
  EXPECT_FALSE(Usercentrics::Instance().LayerOpen());
  // Two separate values: the denial is kept per template, while the module's own consent records
  // that the prompt was answered.
  EXPECT_EQ(Manager::GetConsent("Qn0FfuD2"), UserResponse::No);
  EXPECT_EQ(Manager::UserConsent(), UserResponse::Yes)
      << "closing the first layer is the answer to the prompt";
}

// The arrange lambdas capture nothing, so they convert to a plain function pointer. The logged
// text is searched without naming a channel.
struct StartFailure {
  const char* name;
  void (*arrange)(UsercentricsScenario&);
  FailureReason reason;
  const char* logged;
};

// CmpFlow already derives from Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class CmpStartFailures : public CmpFlow, public ::testing::WithParamInterface<StartFailure> {};

TEST_P(CmpStartFailures, FailTheServiceAndFallBackToTheDefaultFlow) {
  // Loads the current scenario first, so arrange changes one flag and the template ids stay as
  // they were.
  Edit();
  GetParam().arrange(scenario_);
  Apply();
  Manager::SetUserConsentValue(UserResponse::No);
  lookup_->source.SetResult(Area::EuropeEconomicArea);
  engine::LogCapture log;
  Start();
  // Longer than the 5 second wait for the TC string, so even that case ends in a report: four
  // rounds of 1.75 seconds each.
  Settle(7.0);
  ASSERT_TRUE(reported_) << "the start must end in a report";
  EXPECT_EQ(Cmp::Instance().State().Value(), InitializationResult::FailedToInitialize);
  EXPECT_EQ(Cmp::Instance().FailureReason(), GetParam().reason);
  EXPECT_TRUE(log.Contains(GetParam().logged));
  EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "Service failed to initialize"));
  EXPECT_EQ(Manager::GetConsent("Qn0FfuD2"), UserResponse::Yes);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, CmpStartFailures,
    ::testing::Values(
        StartFailure{"SdkError", [](UsercentricsScenario& s) { s.initializeFails = true; },
                     FailureReason::ThirdParty, "Usercentrics: invalid settings id"},
        StartFailure{"SdkThrows", [](UsercentricsScenario& s) { s.initializeThrows = true; },
                     FailureReason::ThirdParty, "Error occurred while initializing Usercentrics"},
        StartFailure{"TcStringNeverArrives",
                     [](UsercentricsScenario& s) { s.tcfDataAnswers = false; },
                     FailureReason::ThirdParty, "The TC string did not arrive within 5 seconds"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CmpFlow, OfflineStartFailsWithNoInternet) {
  // Changed after the launch but before Start, so the service meets the lost connection when it
  // starts.
  InternetConnectionManager::SetNetworkReachability(NetworkReachability::NotReachable);
  Manager::SetUserConsentValue(UserResponse::Yes);
  lookup_->source.SetResult(Area::EuropeEconomicArea);
  Start();
  Settle();
  // Put back before the ASSERT, which would leave the test early, because the reachability is
  // static and outlives it.
  InternetConnectionManager::SetNetworkReachability(
      NetworkReachability::ReachableViaLocalAreaNetwork);
  ASSERT_TRUE(reported_);
  EXPECT_EQ(Cmp::Instance().FailureReason(), FailureReason::NoInternet);
  // The connection is checked before the SDK is touched, so no call to it is recorded.
  EXPECT_TRUE(Usercentrics::Instance().Calls().empty());
}

TEST_F(CmpFlow, SecondLayerUsesTheAndroidOptionsAndACloseButton) {
  Manager::SetUserConsentValue(UserResponse::Yes);
  lookup_->source.SetResult(Area::EuropeEconomicArea);
  Start();
  Settle();
  int closed = 0;
  auto connection = Manager::AddAdvancedConsentFormClosed([&] { ++closed; });
  Manager::ShowAdvancedConsentForm();
  Settle();
  auto settings = Usercentrics::Instance().LastBannerSettings();
  // The settings are optional, and the lines below dereference them, so a missing banner has to
  // end the test here.
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->generalStyleSettings.android.fullscreen);
  EXPECT_EQ(settings->generalStyleSettings.android.statusBarColor, "#1B1030");
  EXPECT_TRUE(settings->generalStyleSettings.android.disableSystemBackButton);
  EXPECT_TRUE(settings->secondLayerStyleSettings.showCloseButton);
  Usercentrics::Instance().AnswerLayer(true);
  Settle();
  EXPECT_EQ(closed, 1);
  connection.Disconnect();
}

// The SDK stand-in as the game meets it: no scenario scripted, so the default one.
class CmpDefaultScenario : public CmpFlow {
 protected:
  // The base SetUp installs its own scenario, so the default one replaces it afterwards, still
  // before Start reads it.
  void SetUp() override {
    CmpFlow::SetUp();
    Usercentrics::Instance().SetScenario(UsercentricsScenario{});
  }
};

TEST_F(CmpDefaultScenario, ThePlayersChoiceInTheLayerReachesEveryTemplateIdTheGameAsksAbout) {
  // The first three ids are taken from the bridges' own constants, so changing one there without
  // the default scenario knowing it fails this test.
  const char* asked[] = {CorvellaGames::Kitsmith::CGAdmostBridge::ADMOST_TEMPLATE_ID,
                         CorvellaGames::Kitsmith::CGFacebookBridge::kTemplateId,
                         CorvellaGames::Kitsmith::CGFirebaseBridge::kCrashReportTemplateId,
                         "Qn0FfuD2" /* Adjust */, "mjFsy8lQX" /* Firebase analytics */};
  lookup_->source.SetResult(Area::EuropeEconomicArea);
  Start();
  Settle();
  ASSERT_EQ(Usercentrics::Instance().OpenLayer(), LayerKind::First);
  // While the layer is open the answer must be Unknown, not an early Yes or No.
  for (const char* id : asked) EXPECT_EQ(Manager::GetConsent(id), UserResponse::Unknown) << id;

  // Yes, No, Yes: each answer differs from the one before, so a value that stuck from the previous
  // round would show in either direction.
  struct Answer {
    bool accept;
    UserResponse expected;
  } answers[] = {{true, UserResponse::Yes}, {false, UserResponse::No}, {true, UserResponse::Yes}};
  bool first = true;
  for (const auto& answer : answers) {
    // The launch itself opened the layer for the first answer; the later ones need it shown again.
    if (!first) {
      Manager::ShowBasicConsentForm();  // again, from the settings screen
      Settle();
    }
    first = false;
    Usercentrics::Instance().AnswerLayer(answer.accept);
    Settle();
    for (const char* id : asked)
      EXPECT_EQ(Manager::GetConsent(id), answer.expected)
          << id << " after accept=" << answer.accept;
  }
  ASSERT_TRUE(reported_);
  EXPECT_EQ(*reported_, InitializationResult::Initialized);
}

}  // namespace
}  // namespace consenttest
