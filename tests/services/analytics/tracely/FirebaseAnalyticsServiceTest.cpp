#include <gtest/gtest.h>

#include "AnalyticsLaunch.h"
#include "engine/Log.h"

namespace analyticstest {
namespace {

using platform::firebase::Crashlytics;
using platform::firebase::FirebaseAnalytics;

class FirebaseTest : public AnalyticsTest {
 protected:
  FirebaseAnalyticsService& Service() { return FirebaseAnalyticsService::Instance(); }
  // The bridge comes first because the service cannot become ready without it. Tests that need the
  // waiting state call Initialize themselves.
  void Start() {
    StartFirebaseBridge();
    Service().Initialize();
    Settle();
    ASSERT_TRUE(Service().Ready());
  }
  std::vector<nlohmann::json> Events() { return Lines("Firebase", "LogEvent"); }
};

// The event and the property are sent before Initialize, so the log must stay empty. After the
// start, the collection switch and the consent lines must come before anything else, and the held
// event must appear exactly once.
TEST_F(FirebaseTest, NothingReachesFirebaseBeforeConsentHasSetCollection) {
  Service().SendCustom("LevelComplete");
  Service().SetUserProperty("level", "3");
  EXPECT_TRUE(Lines("Firebase").empty());
  Start();
  auto lines = Lines("Firebase");
  // An ASSERT, because the lines are indexed below and a short list would be read past its end.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0]["call"], "SetAnalyticsCollectionEnabled");
  EXPECT_EQ(lines[0]["enabled"], false) << "consent Unknown disables collection";
  EXPECT_EQ(lines[1]["call"], "SetConsent");
  EXPECT_EQ(lines[1]["consent"], nlohmann::json::parse(
                                     R"([["AnalyticsStorage","Denied"],["AdStorage","Denied"],
                                         ["AdUserData","Denied"],["AdPersonalization","Denied"]])"));
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_EQ(Events()[0]["name"], "level_complete");
  EXPECT_EQ(FirebaseAnalytics::UserProperties()["level"], "3");
  // The test sets neither the user id nor PackageSource; both come from the start itself.
  EXPECT_EQ(FirebaseAnalytics::UserId(), "5f1e2c3d4b5a69788796a5b4c3d2e1f0");
  EXPECT_EQ(FirebaseAnalytics::UserProperties()["PackageSource"], "PackageSourceStore");
}

// The answers are mixed: the template and the list {9, 10} say Yes, while {1, 7} says No.
// Collection is on and AnalyticsStorage is granted, yet the three ad-related types stay denied.
TEST_F(FirebaseTest, ConsentYesGrantsAndEnablesCollection) {
  consent_.templates = {{"mjFsy8lQX", UserResponse::Yes}};
  consent_.purposes = {{{9, 10}, UserResponse::Yes}, {{1, 7}, UserResponse::No}};
  Start();
  EXPECT_TRUE(FirebaseAnalytics::CollectionEnabled());
  // The last SetConsent line is taken, since that is the one in force.
  auto consent = Lines("Firebase", "SetConsent").back()["consent"];
  EXPECT_EQ(consent, nlohmann::json::parse(R"([["AnalyticsStorage","Granted"],["AdStorage",
      "Denied"],["AdUserData","Denied"],["AdPersonalization","Denied"]])"));
}

// A name of 40 characters passes and one of 41 does not. For user properties the limits are 24
// characters for the name and 36 for the value, and an empty value is refused too.
TEST_F(FirebaseTest, NamesAndValuesOverTheLimitsAreDroppedAndReported) {
  Start();
  struct Case {
    const char* what;
    std::function<void()> call;
    bool sent;
  };
  // Parentheses matter here: braces would build a two-character string from the values 40 and 'e'.
  const std::string s40(40, 'e'), s41(41, 'e');
  const Case cases[] = {
      {"40-character name", [&] { Service().SendCustom(s40); }, true},
      {"41-character name", [&] { Service().SendCustom(s41); }, false},
      {"blank name", [&] { Service().SendCustom("  "); }, false},
  };
  for (const Case& c : cases) {
    // The counts are taken afresh for each case, so a case is judged only by what its own call
    // added: one event if sent, one report if dropped.
    const size_t events = Events().size(), reports = Crashlytics::Reports().size();
    c.call();
    EXPECT_EQ(Events().size(), events + (c.sent ? 1 : 0)) << c.what;
    EXPECT_EQ(Crashlytics::Reports().size(), reports + (c.sent ? 0 : 1)) << c.what;
  }

  struct Property {
    std::string name, value;
    bool set;
  };
  // Each property has its own name, so a count of 1 cannot come from an earlier row.
  const Property properties[] = {{std::string(24, 'p'), std::string(36, 'v'), true},
                                 {std::string(25, 'q'), "v", false},
                                 {"r", std::string(37, 'v'), false},
                                 {"s", "", false}};
  for (const Property& p : properties) {
    Service().SetUserProperty(p.name, p.value);
    EXPECT_EQ(FirebaseAnalytics::UserProperties().count(p.name), p.set ? 1u : 0u) << p.name;
  }
}

// A bad parameter is dropped alone and the event still goes out. The empty text becomes "...", the
// bool is left out with a warning, and the 101-character value is left out with a report. The same
// 101 characters pass under page_title, which has a larger limit.
TEST_F(FirebaseTest, ParametersAreCheckedOneByOne) {
  Start();
  const std::string long101(101, 'x');
  engine::LogCapture log;
  Service().SendCustom("LevelComplete", AnalyticsParameters{{"text", "soul"},
                                                            {"empty", ""},
                                                            {"flag", true},
                                                            {"long", long101},
                                                            {"page_title", long101},
                                                            {"ratio", 0.5f},
                                                            {"count", uint32_t{7}}});
  auto event = Events().back();
  // The whole object is compared, so flag and long must be absent. The value 0.5 is exact in
  // binary and survives the step from float to double.
  EXPECT_EQ(event["parameters"], nlohmann::json::parse(R"({"text":"soul","empty":"...",
      "page_title":")" + long101 + R"(","ratio":0.5,"count":7})"));
  EXPECT_TRUE(log.Contains(engine::LogChannel::Warning, "is not of a supported type"));
  EXPECT_EQ(Crashlytics::Reports().size(), 1u) << "only the too-long value is reported";

  AnalyticsParameters many;
  // Runs from 0 to 25, which makes 26 parameters, one over the limit. They are all still sent;
  // only the report tells of the excess.
  for (int i = 0; i < 26; ++i) many.Set("p" + std::to_string(i), i);
  Service().SendCustom("LevelComplete", many);
  EXPECT_EQ(Events().back()["parameters"].size(), 26u) << "too many only reports";
  EXPECT_EQ(Crashlytics::Reports().back().message, "Parameter list cannot exceed 25 items");
}

// The caller's ad_format "old" loses to the argument REWARDED, while a key that clashes with
// nothing, extra, is passed on.
TEST_F(FirebaseTest, AdImpressionWritesTheStandardParameters) {
  Start();
  Service().SendAdImpression(0.01, "AppLovin", "unit1", "REWARDED", "MAX", "USD",
                             AnalyticsParameters{{"ad_format", "old"}, {"extra", 1}});
  auto event = Events().back();
  EXPECT_EQ(event["name"], "ad_impression");
  EXPECT_EQ(event["parameters"]["ad_format"], "REWARDED");
  EXPECT_EQ(event["parameters"]["ad_platform"], "MAX");
  EXPECT_EQ(event["parameters"]["value"], 0.01);
  EXPECT_EQ(event["parameters"]["extra"], 1);
}

// The first throw hands the send to the path that waits for initialization. As the service is
// ready, that path runs it at once, it throws again, and the second failure is logged as an error
// without reaching the caller.
TEST_F(FirebaseTest, SendThatThrowsIsHeldUntilInitialized) {
  Start();
  platform::firebase::FirebaseAnalytics::SetSettings({/*throwOnLogEvent=*/true});
  engine::LogCapture log;
  Service().SendCustom("LevelComplete");
  EXPECT_TRUE(log.Contains(engine::LogChannel::Warning,
                           "SendCustom (LevelComplete) produced an exception, sending "
                           "WhenInitialized"));
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "SendCustom failed again"))
      << "initialized already: the held send ran at once and its second failure stays inside";
}

// The shared window lasts 0.1 s and 0.5 s are run, so it has closed before Initialize is called.
// The service must still be waiting a second later and become ready when the bridge comes up.
TEST_F(FirebaseTest, StartingAfterTheSharedWindowClosedGetsAWindowOfItsOwn) {
  Kit::Managers::TimeoutManager::Instance()->CreateContext(
      Kit::Managers::TimeoutManager::InitializationContext, 0.1f);
  engine_->RunSeconds(0.5);
  ASSERT_TRUE(Kit::Managers::TimeoutManager::Instance()->HasTimedOut(
      Kit::Managers::TimeoutManager::InitializationContext));
  platform::firebase::FirebaseApp::SetSettings(
      {platform::firebase::DependencyStatus::Available, false, ""});
  Service().Initialize();
  engine_->RunSeconds(1.0);
  EXPECT_EQ(Service().State().Value(), InitializationResult::Initializing)
      << "not failed at once because the first window had closed";
  StartFirebaseBridge();
  EXPECT_TRUE(Service().Ready());
}

// Nothing starts the bridge here, so only the time limit can end the wait. The reason tells this
// apart from a failure inside the SDK.
TEST_F(FirebaseTest, BridgeThatNeverComesTimesOutInItsWindow) {
  Service().Initialize();
  engine_->RunSeconds(10.5);
  EXPECT_EQ(Service().State().Value(), InitializationResult::FailedToInitialize);
  EXPECT_EQ(Service().FailureReason(), Kit::FailureReason::Timeout);
}

}  // namespace
}  // namespace analyticstest
