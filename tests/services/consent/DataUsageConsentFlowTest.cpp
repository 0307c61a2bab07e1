/*
 * Plays whole launches of the consent module against a fake service and a fake area lookup, with
 * time moved by hand. A test sets up the service, the lookup or stored answers, calls Start,
 * advances the clock with Run(seconds) and then reads `reported_` and the answers of Manager. The
 * lookup decides the path: its area keeps or drops the service, and silence ends in a time-out.
 * The query tests begin after a finished start and feed new consent data through the service's
 * update event. Manager and the prompt's scripted answer are reached through static calls, so
 * settings for a launch must be made before the step that reads them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/Log.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/debug/DebugConsole.h"
#include "engine/storage/Preferences.h"
#include "framework/utilities/SettingsAssets.h"
#include "platform/iabtcf/TcStringEncoder.h"
#include "services/consent/DataUsageConsentDebugger.h"
#include "services/consent/DataUsageConsentManager.h"
#include "services/consent/HeadlessConsentPrompt.h"
#include "services/consent/privacy/PrivacyPolicy.h"
#include "support/ConsentLaunch.h"

namespace {

using namespace consenttest;
using CorvellaGames::Kitsmith::FailureReason;

// The area arrives in time, so the service is kept, initialized and asked to show its form. The
// module may report only after the player has chosen.
TEST_F(ConsentFlow, FastEeaLookupKeepsTheServiceAndTheFirstLayerRecordsYes) {
  service_->shouldCollect = true;
  Start();
  // Leaves the lookup open for a while, so the flow is shown waiting for it.
  Run(0.2);
  lookup_->source.SetResult(Area::EuropeEconomicArea);
  Run(0.2);
  EXPECT_EQ(service_->calls, (std::vector<std::string>{"Initialize", "ShowBasicConsentForm"}));
  EXPECT_FALSE(reported_) << "the report waits for the player";
  // Gives the consent map, the TC string and the AC string. The empty TC string does not keep the
  // answer from being recorded as Yes.
  service_->PlayerChose({{"Sc6dGLkk0-qsbU", true}}, "", "2~1.35~dv.9");
  Run(0.1);
  ASSERT_TRUE(reported_);
  EXPECT_EQ(*reported_, InitializationResult::Initialized);
  EXPECT_EQ(Manager::UserConsent(), UserResponse::Yes);
  EXPECT_FALSE(Manager::GeoLocationFetchingFailed());
  EXPECT_EQ(Manager::CurrentArea(), Area::EuropeEconomicArea);
  EXPECT_EQ(Manager::ConsentMap().at("Sc6dGLkk0-qsbU"), true);
  EXPECT_EQ(Manager::CountryCode(), "DE");
}

struct LateLookup {
  const char* name;
  std::optional<double> answerAfterSeconds;  // none: never
};

// Both cases must end alike: an answer after the time-out changes no more than one that never
// comes.
class ConsentFlowLookupTimeout : public ConsentFlow,
                                 public ::testing::WithParamInterface<LateLookup> {};

// After the time-out the module acts as in a safe area: it drops the service and leaves the
// question to the default pop-up. The start counts as failed although the player's answer is
// recorded as Yes.
TEST_P(ConsentFlowLookupTimeout, DropsTheServiceShowsTheDefaultPopupAndReportsFailure) {
  engine::LogCapture log;
  Start();
  if (GetParam().answerAfterSeconds) {
    Run(*GetParam().answerAfterSeconds);
    lookup_->source.SetResult(Area::EuropeEconomicArea);  // too late: ignored
  }
  // Long enough by itself for the case without an answer; the slow case has used 7.5 s before
  // this.
  Run(9.0);
  ASSERT_TRUE(reported_);
  EXPECT_EQ(*reported_, InitializationResult::FailedToInitialize);
  EXPECT_EQ(Manager::Instance().FailureReason(), FailureReason::Unknown);
  EXPECT_TRUE(Manager::GeoLocationFetchingFailed());
  EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "GDPR fetching timeout"));
  EXPECT_TRUE(log.Contains("Dismissed at prompt instantiated at OpenDefaultPopup"));
  EXPECT_TRUE(service_->calls.empty()) << "a safe area drops the service";
  EXPECT_EQ(Manager::Service(), nullptr);
  // Still Safe in the slow case, so the late EuropeEconomicArea was not taken over.
  EXPECT_EQ(Manager::CurrentArea(), Area::Safe);
  EXPECT_EQ(Manager::UserConsent(), UserResponse::Yes);
  EXPECT_EQ(Manager::GetConsent("hXfhZEqL2"), UserResponse::Yes);
}

INSTANTIATE_TEST_SUITE_P(Lookups, ConsentFlowLookupTimeout,
                         ::testing::Values(LateLookup{"SlowPast7000ms", 7.5},
                                           LateLookup{"Never", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

// The near side of the limit: an answer at 6.9 s counts, while the slow case above shows that one
// at 7.5 s does not.
TEST_F(ConsentFlow, LookupJustBeforeTheTimeOutWins) {
  service_->shouldCollect = false;
  Manager::SetUserConsentValue(UserResponse::No);
  Start();
  Run(6.9);
  lookup_->source.SetResult(Area::California);
  // Takes the clock to 7.4 s, past the 7000 ms the slow case is named for, so a time-out still
  // running after the answer would show up below.
  Run(0.5);
  ASSERT_TRUE(reported_);
  EXPECT_EQ(*reported_, InitializationResult::Initialized);
  EXPECT_FALSE(Manager::GeoLocationFetchingFailed());
  EXPECT_EQ(service_->calls, std::vector<std::string>{"Initialize"});
}

// The service starts but sees no need to ask, and no answer is stored, so the default pop-up has
// to ask instead of the player being left without a choice.
TEST_F(ConsentFlow, ServiceThatNeedsNoConsentLeadsToTheDefaultPopupOnAFirstLaunch) {
  service_->shouldCollect = false;
  // No scripted answer keeps the pop-up open; the 2 s that follow show that the flow waits and
  // does not report by itself.
  HeadlessConsentPrompt::SetScriptedAnswer(std::nullopt);
  lookup_->source.SetResult(Area::EuropeEconomicArea);
  Start();
  Run(2.0);
  EXPECT_FALSE(reported_) << "the pop-up waits for its answer";
  HeadlessConsentPrompt::SetScriptedAnswer(UserResponse::Yes);
  Run(0.2);
  ASSERT_TRUE(reported_);
  EXPECT_EQ(*reported_, InitializationResult::Initialized);
  EXPECT_EQ(Manager::UserConsent(), UserResponse::Yes);
}

// A service that fails to start does not fail the module, which reports Initialized. All three
// forms of GetConsent then answer Yes, even though No was stored before the start.
TEST_F(ConsentFlow, FailedServiceFallsBackToTheDefaultFlowAndEveryQueryAnswersYes) {
  service_->startResult = InitializationResult::FailedToInitialize;
  service_->required = false;
  lookup_->source.SetResult(Area::EuropeEconomicArea);
  Manager::SetUserConsentValue(UserResponse::No);
  Start();
  Run(0.5);
  ASSERT_TRUE(reported_);
  EXPECT_EQ(*reported_, InitializationResult::Initialized);
  EXPECT_EQ(Manager::GetConsent("Qn0FfuD2"), UserResponse::Yes);
  EXPECT_EQ(Manager::GetConsent(755, {1, 2}), UserResponse::Yes);
  // The uint64_t type selects the query by ATP id; the line above asks by vendor and purposes.
  EXPECT_EQ(Manager::GetConsent(uint64_t{89}), UserResponse::Yes);
}

// A safe area normally drops the service. With ForceCacheLocation it is kept as long as no country
// code is stored, so the first launch initializes it and stores "DE", and the second drops it
// without a call.
TEST_F(ConsentFlow, SafeAreaWithForceCacheLocationKeepsTheServiceUntilALocationIsStored) {
  Manager::Config()->ForceCacheLocation = true;
  Manager::SetUserConsentValue(UserResponse::Yes);
  lookup_->source.SetResult(Area::Safe);
  Start();
  Run(0.5);
  ASSERT_TRUE(reported_);
  EXPECT_EQ(service_->calls, std::vector<std::string>{"Initialize"});
  EXPECT_EQ(Manager::CountryCode(), "DE");

  Quit();
  Launch();  // the next launch: a country code is stored now
  // Set again for this launch, so the stored country code is what makes the result differ.
  Manager::Config()->ForceCacheLocation = true;
  lookup_->source.SetResult(Area::Safe);
  Start();
  Run(0.5);
  ASSERT_TRUE(reported_);
  EXPECT_TRUE(service_->calls.empty());
  EXPECT_EQ(Manager::Service(), nullptr);
}

// The second launch reads everything before Start, so the values checked there come from storage
// and not from a new flow.
TEST_F(ConsentFlow, StoredAnswersCarryOverToTheNextLaunch) {
  service_->shouldCollect = true;
  lookup_->source.SetResult(Area::EuropeEconomicArea);
  Start();
  Run(0.3);
  service_->PlayerChose({{"zih2LTZ_z", false}, {"qW4E7tg5K", true}}, "not-a-tc-string", "2~7~dv.");
  Run(0.3);
  ASSERT_TRUE(reported_);
  Quit();

  Launch();
  // The map holds one refusal and one consent, and the overall answer is still Yes.
  EXPECT_EQ(Manager::UserConsent(), UserResponse::Yes);
  EXPECT_EQ(Manager::CountryCode(), "DE");
  EXPECT_EQ(Manager::ConsentMap(),
            (std::map<std::string, bool>{{"zih2LTZ_z", false}, {"qW4E7tg5K", true}}));
  // The text is kept exactly as it was given, although it is no valid TC string.
  EXPECT_EQ(Manager::TcString(), "not-a-tc-string");
  EXPECT_EQ(Manager::AcString(), "2~7~dv.");
  // A returning player is not asked again.
  service_->shouldCollect = false;
  lookup_->source.SetResult(Area::EuropeEconomicArea);
  Start();
  Run(0.3);
  ASSERT_TRUE(reported_);
  // Only Initialize: the form is not shown a second time.
  EXPECT_EQ(service_->calls, std::vector<std::string>{"Initialize"});
}

// Damage in storage must cost no more than the stored answers: they read as unknown or empty, the
// flow asks again, and the store takes new values afterwards.
TEST_F(ConsentFlow, DamagedStoredStateReadsAsUnknownAndTheFlowStillRuns) {
  engine::Preferences::SetString(Manager::kStoreId, "not a sealed store");
  engine::Preferences::SetInt(Manager::kUserConsentKey, 7);
  // Has to follow the two writes above. The reset also forgets the service, so registration and
  // PreInitialize are repeated.
  Manager::ResetForTests();  // opens the damaged store anew
  Manager::RegisterService(service_.get());
  Manager::PreInitialize();
  EXPECT_EQ(Manager::UserConsent(), UserResponse::Unknown);
  EXPECT_TRUE(Manager::ConsentMap().empty());
  EXPECT_EQ(Manager::TcString(), "");
  lookup_->source.SetResult(Area::EuropeEconomicArea);
  Start();
  Run(0.5);
  ASSERT_TRUE(reported_);
  EXPECT_EQ(*reported_, InitializationResult::Initialized);
  EXPECT_EQ(Manager::UserConsent(), UserResponse::Yes);
  Manager::SetTcString("written after the damage");
  EXPECT_EQ(Manager::TcString(), "written after the damage");
}

// A disabled module still reports, with Disabled as the reason, so whoever waits for it is not
// left hanging. The service is not called at all.
TEST_F(ConsentFlow, DisabledModuleRunsNoFlowAndAnswersYes) {
  Manager::Config()->SetEnabled(false);
  service_->required = false;  // a service that was never started decided nothing
  Start();
  Run(0.1);
  ASSERT_TRUE(reported_);
  EXPECT_EQ(*reported_, InitializationResult::FailedToInitialize);
  EXPECT_EQ(Manager::Instance().FailureReason(), FailureReason::Disabled);
  EXPECT_TRUE(service_->calls.empty());
  EXPECT_EQ(Manager::GetConsent("Qn0FfuD2"), UserResponse::Yes);
}

// A pop-up that cannot be made will get no answer, so the flow has to go on without one.
TEST_F(ConsentFlow, AMissingPopupTemplateDoesNotHoldTheStart) {
  // An open pop-up would now wait forever, so the report below proves that the flow did not wait
  // for one.
  HeadlessConsentPrompt::SetScriptedAnswer(std::nullopt);
  Manager::Config()->DefaultPopupPrefab = "NoSuchTemplate";
  lookup_->source.SetResult(Area::Safe);
  engine::LogCapture log;
  Start();
  Run(0.3);
  ASSERT_TRUE(reported_);
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "NoSuchTemplate"));
  // No answer is made up for the player: the consent stays Unknown.
  EXPECT_EQ(Manager::UserConsent(), UserResponse::Unknown);
}

// After a start in the EEA, the service reports the player's consents.
class ConsentQueries : public ConsentFlow {
 protected:
  // The Yes is stored before Start, so the start can finish without the player. If the final check
  // fails, GoogleTest skips the test body, so queries do not run on a half-started module.
  void SetUp() override {
    ConsentFlow::SetUp();
    Manager::SetUserConsentValue(UserResponse::Yes);
    lookup_->source.SetResult(Area::EuropeEconomicArea);
    Start();
    Run(0.3);
    ASSERT_TRUE(reported_);
    // Vendor 755 is in both vendor sets, 10 has consent only and 20 legitimate interest only.
    // Purposes 1, 3 and 4 rest on consent, 2 and 7 on legitimate interest, and 5 on neither.
    platform::iabtcf::TcString tc;
    tc.core.vendorConsents = {755, 10};
    tc.core.vendorLegitimateInterests = {755, 20};
    tc.core.purposeConsents = {1, 3, 4};
    tc.core.purposeLegitimateInterests = {2, 7};
    Report({{"Qn0FfuD2", true}, {"mjFsy8lQX", false}},
           platform::iabtcf::TcStringEncoder::Encode(tc), "2~1.35.41~dv.9.21");
  }
  // The three values must be set before the event is raised, because the module reads them in
  // answer to it. The queries can follow at once, without a Run.
  void Report(std::map<std::string, bool> map, std::string tc, std::string ac) {
    service_->consentMap = std::move(map);
    service_->tcString = std::move(tc);
    service_->acString = std::move(ac);
    service_->updated.Raise();
  }
};

TEST_F(ConsentQueries, AnswerByTemplateIdVendorAndPurposesAndAtpId) {
  EXPECT_EQ(Manager::GetConsent("Qn0FfuD2"), UserResponse::Yes);
  EXPECT_EQ(Manager::GetConsent("mjFsy8lQX"), UserResponse::No);
  // An id the map lacks is Unknown, which differs from a stored refusal.
  EXPECT_EQ(Manager::GetConsent("not-in-the-map"), UserResponse::Unknown);

  struct VendorCase {
    int vendor;
    std::vector<int> purposes;
    UserResponse answer;
  };
  // Every purpose asked for must pass, each by its own route: consent for vendor and purpose, or
  // legitimate interest for both. For 755 with {1, 2, 7}, 1 passes by consent, 2 and 7 by
  // legitimate interest. For 10 with {2}, the purpose has only legitimate interest and the vendor
  // only consent, so the routes do not meet.
  const VendorCase vendors[] = {
      {755, {1, 3}, UserResponse::Yes},     // consent for both
      {755, {1, 2, 7}, UserResponse::Yes},  // consent, then legitimate interest
      {755, {1, 5}, UserResponse::No},      // purpose 5 has neither
      {10, {2}, UserResponse::No},          // legitimate interest, but not for vendor 10
      {20, {7}, UserResponse::Yes},         // vendor 20 only by legitimate interest
      {20, {1}, UserResponse::No},         {99, {1}, UserResponse::No},  // in neither vendor set
      {755, {}, UserResponse::No},                                       // no purposes asked
  };
  for (const auto& c : vendors) {
    EXPECT_EQ(Manager::GetConsent(c.vendor, c.purposes), c.answer) << "vendor " << c.vendor;
  }
  EXPECT_EQ(Manager::GetConsent(uint64_t{35}), UserResponse::Yes);
  EXPECT_EQ(Manager::GetConsent(uint64_t{9}), UserResponse::No);  // disclosed, not consented
  // Holds the consented ids only; the disclosed 9 and 21 are left out.
  EXPECT_EQ(*Manager::AtpMap(), (std::vector<uint64_t>{1, 35, 41}));
}

TEST_F(ConsentQueries, WithoutMapsTheQueriesAnswerUnknown) {
  service_->consentMap.reset();
  // The answer changes though no update was raised, so this query reads the service's current map
  // and not a copy.
  EXPECT_EQ(Manager::GetConsent("Qn0FfuD2"), UserResponse::Unknown);
  Manager::ResetForTests();  // a module that has parsed nothing yet
  Manager::RegisterService(service_.get());
  EXPECT_EQ(Manager::GetConsent(755, {1}), UserResponse::Unknown);
  EXPECT_EQ(Manager::GetConsent(uint64_t{1}), UserResponse::Unknown);
}

// The three pieces of an update stand alone: a bad TC or AC string is logged and leaves its old
// data in place, while the good pieces of the same update are still taken over.
TEST_F(ConsentQueries, BadStringsAreLoggedAndKeepTheLastGoodMaps) {
  engine::LogCapture log;
  int updates = 0;
  auto connection = Manager::ConsentUpdated().Add([&] { ++updates; });
  Report({{"Qn0FfuD2", false}}, "COvFyGBOvFyGBAbAAAENAPCAAOAAAAAAAAAAAAAA.corrupt$", "2~7");
  // Listeners are told once even though the TC string was refused.
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "TCString could not be parsed"));
  EXPECT_EQ(Manager::GetConsent(755, {1}), UserResponse::Yes)
      << "the previous TCF data still answers";
  EXPECT_EQ(*Manager::AtpMap(), (std::vector<uint64_t>{})) << "\"2~7\" is a valid two-part string";
  Report({{"Qn0FfuD2", false}}, "", "2~1~dv.3~4");
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "TCString is null or empty"));
  EXPECT_TRUE(
      log.Contains(engine::LogChannel::Error, "The AC string is not in the expected format."));
  // The template map took effect although both strings of this update were rejected.
  EXPECT_EQ(Manager::GetConsent("Qn0FfuD2"), UserResponse::No);
  connection.Disconnect();
}

TEST_F(ConsentQueries, DebugPageShowsTheStateAndTheSetsOfTheMomentTheModuleReported) {
  engine::debug::DebugConsole::SetRunning(true);
  Manager::Instance().InitializeDebugger();
  // The page is not there at once; this wait lets it finish initializing before its rows are
  // looked up.
  Run(5.5);
  auto& page = Manager::ModuleDebugger();
  ASSERT_TRUE(page.Initialized());
  page.ExpandOptions();
  const std::string category = "DataUsageConsentManager";
  for (const char* row : {"FakeConsentService", "CurrentArea", "GeoLocationFetchingFailed",
                          "IsConsentRequiredInThisLocationFromCmp", "ShouldCollectConsentFromCmp",
                          "SetUserConsentToNo", "DataRegulationLookupService", "CountryCode",
                          "ShowBasicConsentForm", "Qn0FfuD2", "VendorConsents", "ATPs"}) {
    EXPECT_NE(engine::debug::DebugConsole::Find(category, row), nullptr) << row;
  }
  auto vendors = engine::debug::DebugConsole::Find(category, "VendorConsents");
  ASSERT_NE(vendors, nullptr);
  // Vendors are listed in ascending order, each followed by a semicolon. Vendor 20 is missing
  // because it has legitimate interest only.
  EXPECT_EQ(vendors->ValueText(), "10;755;");
  engine::debug::DebugConsole::Find(category, "SetUserConsentToNo")->Press();
  EXPECT_EQ(Manager::UserConsent(), UserResponse::No);
  // The console is shared by the whole process, so its rows and running state must not leak into
  // later tests.
  engine::debug::DebugConsole::Clear();
  engine::debug::DebugConsole::SetRunning(false);
}

}  // namespace
