#include "platform/usercentrics/Usercentrics.h"

#include <gtest/gtest.h>

#include "engine/MainThread.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSubsystem.h"
#include "platform/iabtcf/TcStringDecoder.h"
#include "platform/usercentrics/UsercentricsLayerScreen.h"
#include "support/TestEngine.h"

namespace {

using namespace platform::usercentrics;

class UsercentricsStandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    // Callbacks are delivered through the main-thread queue, so the thread running the test has to
    // be the one that drains it.
    engine::MainThread::BindToCurrentThread();
    sdk().Reset();
    UsercentricsScenario scenario;
    scenario.templateIds = {"Qn0FfuD2", "mjFsy8lQX"};
    sdk().SetScenario(scenario);
  }
  void TearDown() override {
    // Pending callbacks are delivered before the reset, so none of them reaches the next test.
    Pump();
    sdk().Reset();
  }
  static Usercentrics& sdk() { return Usercentrics::Instance(); }
  static void Pump() {
    // One round lets the SDK finish and then runs what it queued. A callback may start further
    // work, so several rounds are run.
    for (int i = 0; i < 5; ++i) {
      sdk().WaitIdle();
      engine::MainThread::RunPending();
    }
  }
};

TEST_F(UsercentricsStandIn, FirstLaunchAsksThenAnnouncesTheChoiceBeforeTheDismissal) {
  std::optional<UsercentricsReadyStatus> ready;
  sdk().Initialize([&](UsercentricsReadyStatus s) { ready = s; }, [](std::string) { FAIL(); });
  EXPECT_FALSE(ready) << "the ready status must arrive after Initialize returned";
  Pump();
  ASSERT_TRUE(ready);
  EXPECT_TRUE(ready->shouldCollectConsent);
  EXPECT_TRUE(ready->geolocationRuleset.bannerRequiredAtLocation);
  EXPECT_EQ(ready->location.countryCode, "DE");

  // Both callbacks append to one list, which is how their relative order can be checked.
  std::vector<std::string> order;
  UpdatedConsentEvent updated;
  sdk().SubscribeOnConsentUpdated([&](UpdatedConsentEvent e) {
    updated = e;
    order.push_back("updated");
  });
  sdk().ShowFirstLayer([&](UsercentricsConsentUserResponse r) {
    order.push_back("dismissed");
    EXPECT_EQ(r.userInteraction, UsercentricsUserInteraction::AcceptAll);
  });
  Pump();
  // The layer stays open after pumping; only AnswerLayer closes it here.
  ASSERT_EQ(sdk().OpenLayer(), LayerKind::First);
  sdk().AnswerLayer(true);
  Pump();
  EXPECT_EQ(order, (std::vector<std::string>{"updated", "dismissed"}));
  // One consent for each of the two template ids that the fixture put into the scenario.
  ASSERT_EQ(updated.consents.size(), 2u);
  EXPECT_TRUE(updated.consents[0].status);
  // On acceptance the ids 1, 35 and 41 stand before "dv."; after a denial the next test finds them
  // behind it.
  EXPECT_EQ(updated.acString, "2~1.35.41~dv.");
  auto tc = platform::iabtcf::TcStringDecoder::Decode(updated.tcString);
  ASSERT_TRUE(tc);
  EXPECT_TRUE(tc->core.vendorConsents.count(755));
  EXPECT_TRUE(tc->core.purposeConsents.count(1));
  EXPECT_EQ(sdk().StoredDecision(), true);
}

TEST_F(UsercentricsStandIn, ReturningPlayerNeedsNoPromptAndDenialWritesAnEmptyConsentString) {
  // Set before Initialize, this plays a player who refused in an earlier session.
  sdk().SetStoredDecision(false);
  std::optional<UsercentricsReadyStatus> ready;
  sdk().Initialize([&](UsercentricsReadyStatus s) { ready = s; }, nullptr);
  Pump();
  ASSERT_TRUE(ready);
  EXPECT_FALSE(ready->shouldCollectConsent);
  EXPECT_FALSE(ready->consents.at(0).status);
  std::optional<TCFData> tcf;
  sdk().GetTCFData([&](TCFData d) { tcf = d; });
  Pump();
  ASSERT_TRUE(tcf);
  auto tc = platform::iabtcf::TcStringDecoder::Decode(tcf->tcString);
  ASSERT_TRUE(tc);
  // The string still decodes, so a denial is a valid consent string without vendors, not a missing
  // one.
  EXPECT_TRUE(tc->core.vendorConsents.empty());
  EXPECT_EQ(sdk().GetUSPData()->uspString, "1YYN");
  EXPECT_EQ(sdk().GetAdditionalConsentModeData()->acString, "2~~dv.1.35.41");
}

TEST_F(UsercentricsStandIn, FailsThrowsOrStaysSilentAsTheScenarioSays) {
  UsercentricsScenario scenario = sdk().Scenario();
  scenario.initializeFails = true;
  sdk().SetScenario(scenario);
  std::string error;
  sdk().Initialize([](UsercentricsReadyStatus) { FAIL(); }, [&](std::string m) { error = m; });
  Pump();
  EXPECT_FALSE(error.empty());

  // Switched off so that the exception is the only failure left. It leaves Initialize directly,
  // and no pumping is needed to see it.
  scenario.initializeFails = false;
  scenario.initializeThrows = true;
  sdk().SetScenario(scenario);
  EXPECT_THROW(sdk().Initialize(nullptr, nullptr), std::runtime_error);

  // The request for TCF data is then never answered, and without a variant GetCmpData returns
  // nothing.
  scenario.tcfDataAnswers = false;
  scenario.variant.reset();
  sdk().SetScenario(scenario);
  bool called = false;
  sdk().GetTCFData([&](TCFData) { called = true; });
  Pump();
  EXPECT_FALSE(called);
  EXPECT_FALSE(sdk().GetCmpData());
}

TEST_F(UsercentricsStandIn, HeadlessAnswerAndPresenterBothCloseTheLayer) {
  UsercentricsScenario scenario = sdk().Scenario();
  // With no presenter set the layer answers itself, and this value makes that answer a denial.
  scenario.autoAnswer = false;
  sdk().SetScenario(scenario);
  int dismissed = 0;
  sdk().ShowSecondLayer(BannerSettings{}, [&](UsercentricsConsentUserResponse) { ++dismissed; });
  Pump();
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(sdk().StoredDecision(), false);

  std::vector<LayerKind> shown;
  // A presenter takes over from the automatic answer: it is told which layer to show, and the
  // layer stays open until AnswerLayer.
  sdk().SetPresenter([&](LayerKind kind, const BannerSettings&) { shown.push_back(kind); });
  sdk().ShowFirstLayer([&](UsercentricsConsentUserResponse) { ++dismissed; });
  Pump();
  EXPECT_EQ(shown, std::vector<LayerKind>{LayerKind::First});
  EXPECT_TRUE(sdk().LayerOpen());
  // The dismissal is still reported, but the stored false from the first layer remains as it was.
  sdk().AnswerLayer(std::nullopt);  // closed without a choice
  Pump();
  EXPECT_EQ(dismissed, 2);
  EXPECT_EQ(sdk().StoredDecision(), false);
  sdk().AnswerLayer(true);  // nothing open: ignored
  Pump();
  EXPECT_EQ(dismissed, 2);
}

}  // namespace

namespace {

using namespace platform::usercentrics;

// Uses no fixture and sets no scenario, so the layer goes to the screen instead of being answered
// by a script.
TEST(UsercentricsLayerScreen, WithoutAScriptThePlayerAnswersOnAScreen) {
  Usercentrics& sdk = Usercentrics::Instance();
  sdk.Reset();
  sjtest::TestEngine engine;
  // Added before Start so that the UI is running when the layer is shown.
  engine->AddSubsystem(std::make_unique<engine::ui::UiSubsystem>());
  engine->Start();
  int dismissed = 0;
  // The true in the second group of settings asks for the close button that is looked up below.
  sdk.ShowSecondLayer(BannerSettings{{}, {true}},
                      [&](UsercentricsConsentUserResponse) { ++dismissed; });
  engine->RunFrames(2);
  ASSERT_TRUE(UsercentricsLayerScreen::Showing());
  ASSERT_NE(engine::GameObject::Find("Close"), nullptr)
      << "the second layer asked for a close button";
  // The click must travel the whole way: it closes the screen, reports one dismissal and stores an
  // acceptance.
  engine::GameObject::Find("AcceptAll")->GetComponent<engine::ui::Button>()->Click();
  engine->RunFrames(2);
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(sdk.StoredDecision(), true);
  EXPECT_FALSE(UsercentricsLayerScreen::Showing());
  sdk.Reset();
  engine::ui::EventSystem::Reset();
}

}  // namespace
