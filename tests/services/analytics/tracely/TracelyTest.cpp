/*
 * Checks the analytics module itself: token lookup, event name building, catalogue validation, and
 * how the module combines the results of its back ends. The utility tests need only the settings
 * asset loaded by the fixture. The module tests add null services, then drive consent by hand to
 * see when readiness is reported. The Admost tests call that service directly and judge it by its
 * log lines, its state and its failure reason.
 */
#include <gtest/gtest.h>

#include "AnalyticsLaunch.h"
#include "engine/Log.h"
#include "services/analytics/tracely/TracelyUtility.h"
#include "services/analytics/tracely/nulls/NullAnalyticsServices.h"

namespace analyticstest {
namespace {

// The back end is a template argument and cannot be stored as data, so each row carries a lambda
// that makes the lookup.
struct TokenCase {
  const char* name;
  std::function<std::optional<std::string>()> lookup;
  std::optional<std::string> expected;
};

// An empty name gives no value, whereas a listed event with an empty token gives an empty string.
// The Adjust token is chosen only for the interface type; asking with the concrete class gives the
// plain token.
TEST_F(AnalyticsTest, TokensComeFromTheCatalogueByBackEndInterface) {
  const TokenCase cases[] = {
      {"empty name", [] { return TracelyUtility::GetToken<IFirebaseAnalyticsService>(""); },
       std::nullopt},
      {"firebase token",
       [] { return TracelyUtility::GetToken<IFirebaseAnalyticsService>("LevelComplete"); },
       "level_complete"},
      {"adjust interface",
       [] { return TracelyUtility::GetToken<IAdjustAnalyticsService>("LevelComplete"); }, "lvlcm1"},
      {"adjust class takes the plain token",
       [] { return TracelyUtility::GetToken<AdjustAnalyticsService>("LevelComplete"); },
       "level_complete"},
      {"empty token stays empty",
       [] { return TracelyUtility::GetToken<IFirebaseAnalyticsService>("EmptyToken"); }, ""},
      {"uncatalogued name comes back",
       [] { return TracelyUtility::GetToken<IAdjustAnalyticsService>("LevelStart"); },
       "LevelStart"},
  };
  for (const TokenCase& c : cases) EXPECT_EQ(c.lookup(), c.expected) << c.name;

  engine::LogCapture log;
  TracelyUtility::GetToken<IFirebaseAnalyticsService>("LevelStart");
  // One lookup of a name that is not listed must log one line, no more.
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(
      log.Contains("Event LevelStart not found in Tracely.Config.events. Returning LevelStart."));
}

// Names are built from a tag and a number, with the number written through a format. With "0000",
// 100 becomes 0100; with "000", level 7 becomes 007.
TEST_F(AnalyticsTest, EventNameBuildersApplyTagsAndNumberFormats) {
  TracelyConfig* config = Tracely::Config();
  ASSERT_NE(config, nullptr);
  // Config is the live shared object, so it is copied here and put back at the end. The checks in
  // between are EXPECTs, which do not return early and skip the restore.
  const TracelyConfig saved = *config;
  EXPECT_EQ(TracelyUtility::GetECPMEventName(100), "ecpmGreaterThan100");
  EXPECT_EQ(TracelyUtility::GetCumulativeRevenueEventName(50), "cumulativeRevenueGreaterThan50");
  EXPECT_EQ(TracelyUtility::GetCumulativeRevenueCountEventName(5),
            "cumulativeRevenueCountGreaterThan5");
  EXPECT_EQ(TracelyUtility::GetLevelEventName(int64_t{7}, "start"), "level7_start");
  config->DefaultECPMEventFormatter = "0000";
  config->DefaultLevelEventFormatter = "000";
  config->DefaultAdImpressionEventTag = "imps";
  EXPECT_EQ(TracelyUtility::GetECPMEventName(100), "ecpmGreaterThan0100");
  EXPECT_EQ(TracelyUtility::GetLevelEventName(uint32_t{7}, "end"), "level007_end");
  EXPECT_EQ(TracelyUtility::GetAdImpressionCountEventName(30), "imps30");
  *config = saved;
}

TEST_F(AnalyticsTest, CatalogueCheckReportsOneErrorForATrailingBlank) {
  // Only the token of A ends in a blank. B is valid, and the exact message below proves that it
  // adds nothing.
  EventCatalogue catalogue{{"A", Models::AnalyticsEvent("tok ", "adj", "")},
                           {"B", Models::AnalyticsEvent("b", "b1", "")}};
  std::string message;
  MessageType type = MessageType::None;
  EXPECT_FALSE(TracelyConfig::ValidateEvents(&catalogue, message, type));
  EXPECT_EQ(type, MessageType::Error);
  EXPECT_EQ(message, "\n[ERROR] The token of item \"A\" ends or starts with a space character.");
  // A null catalogue counts as valid.
  EXPECT_TRUE(TracelyConfig::ValidateEvents(nullptr, message, type));
}

// Readiness of the module means that every back end has given its answer, not that every one
// works. The null services are never ready, yet the module reports Initialized.
TEST_F(AnalyticsTest, ModuleIsReadyOnceEveryBackEndReportedEvenWhenSomeFailed) {
  NullServicesAnalyticsService::Inject();
  NullGameAnalyticsService::Inject();
  NullSkyvaneAnalyticsService::Inject();
  NullFacebookAnalyticsService::Inject();
  {
    engine::LogCapture log;
    // A second Inject of the same service is refused with a log line, so the count below stays at
    // four.
    NullGameAnalyticsService::Inject();
    EXPECT_TRUE(log.Contains("NullGameAnalyticsService is already added to Tracely"));
  }
  EXPECT_EQ(Tracely::Services().size(), 4u);
  // Takes back the default answer, so that Initialize has to wait until Report is called.
  consent_.state.reset();
  std::optional<InitializationResult> reported;
  Tracely::Instance().WhenReady([&](InitializationResult r) { reported = r; });
  Tracely::Instance().Initialize();
  EXPECT_FALSE(reported) << "waits for consent";
  // A failed consent module releases the wait as well; the module does not hang on it.
  consent_.Report(InitializationResult::FailedToInitialize);
  ASSERT_TRUE(reported);
  EXPECT_EQ(*reported, InitializationResult::Initialized);
  for (IAnalyticsService* service : Tracely::Services()) EXPECT_FALSE(service->Ready());
  EXPECT_EQ(Tracely::Service<IGameAnalyticsService>(), &NullGameAnalyticsService::Instance());
  EXPECT_EQ(Tracely::Service<IFirebaseAnalyticsService>(), nullptr);

  engine::LogCapture log;
  NullFacebookAnalyticsService::Instance().SendCustom("x");
  EXPECT_TRUE(log.Contains(engine::LogChannel::Warning,
                           "You are using facebook analytics service without importing it! Is "
                           "this intentional?"));
}

// With no service added the failure comes within Initialize itself, as no frame is run before the
// check.
TEST_F(AnalyticsTest, ModuleWithoutBackEndsFailsWithNoService) {
  Tracely::Instance().Initialize();
  EXPECT_EQ(Tracely::Instance().State().Value(), InitializationResult::FailedToInitialize);
  EXPECT_EQ(Tracely::Instance().FailureReason(), Kit::FailureReason::NoService);
}

// MREC is reported as BANNER. The match is case-sensitive, so mrec is refused just like the
// unknown NATIVE, and only the first call leaves a line.
TEST_F(AnalyticsTest, AdmostRevenueMapsFormatsExactly) {
  AdmostAnalyticsService& admost = AdmostAnalyticsService::Instance();
  admost.TrackAdmobRevenue("MREC", 0.5, "p", "u");
  engine::LogCapture log;
  admost.TrackAdmobRevenue("mrec", 0.5, "p", "u");
  admost.TrackAdmobRevenue("NATIVE", 0.5, "p", "u");
  auto lines = Lines("Admost");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["format"], "BANNER");
  EXPECT_TRUE(log.Contains("mrec is not recognized. Failed to send admob mediation revenue."));
  EXPECT_TRUE(log.Contains("NATIVE is not recognized. Failed to send admob mediation revenue."));
}

}  // namespace
}  // namespace analyticstest

namespace analyticstest {
namespace {

// The service is still waiting after 9.0 s and has failed after 10.5 s, so the window ends between
// the two.
TEST_F(AnalyticsTest, AdmostBackEndTimesOutWithoutItsBridgeAndSendsOnlyWarn) {
  AdmostAnalyticsService& admost = AdmostAnalyticsService::Instance();
  engine::LogCapture log;
  admost.SendCustom("LevelComplete");
  EXPECT_TRUE(log.Contains(engine::LogChannel::Warning,
                           "SendCustom will be invoked after successful initialization"));
  admost.Initialize();
  engine_->RunSeconds(9.0);
  EXPECT_EQ(admost.State().Value(), InitializationResult::Initializing);
  engine_->RunSeconds(1.5);
  EXPECT_EQ(admost.State().Value(), InitializationResult::FailedToInitialize);
  EXPECT_EQ(admost.FailureReason(), Kit::FailureReason::Timeout);
  // The send held at the start must not run after the timeout, so this warning may not appear.
  EXPECT_FALSE(log.Contains("Sending custom events is not available"));
}

}  // namespace
}  // namespace analyticstest
