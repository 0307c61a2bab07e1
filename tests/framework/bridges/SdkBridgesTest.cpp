/*
 * Starts each of the three SDK bridges, lets pending work run with Settle, then reads back what
 * the SDK classes recorded and what the bridge reports about itself. Inputs come from two sides:
 * consent_ supplies the consent answers and the change event, while the static SetSettings calls
 * choose how an SDK behaves. The bridges and SDK classes keep static state that outlives one
 * start, so a new start needs a reset first. Consent, SDK settings and reachability are put in
 * place before Initialize, because the start is what reads them.
 */
#include "BridgeTestSupport.h"
#include "engine/Log.h"
#include "framework/bridges/CGFacebookBridge.h"
#include "framework/bridges/CGFirebaseBridge.h"
#include "framework/bridges/CGServicesBridge.h"

namespace bridgetest {
namespace {

using platform::facebook::FB;
using platform::firebase::Crashlytics;
using platform::firebase::DependencyStatus;
using platform::firebase::FirebaseApp;
using platform::onlineservices::OnlineServices;
using platform::onlineservices::StartOutcome;

class SdkBridges : public BridgeTest {
 protected:
  // The bridge instances outlive a single test, so they are reset after the base setup; otherwise
  // a test would meet the state left by an earlier one.
  void SetUp() override {
    BridgeTest::SetUp();
    CGFacebookBridge::ResetForTests();
    CGFirebaseBridge::ResetForTests();
    CGServicesBridge::ResetForTests();
  }
};

TEST_F(SdkBridges, FacebookAppliesConsentAtStartAndOnEveryChange) {
  consent_.answers[CGFacebookBridge::kTemplateId] = UserResponse::Yes;
  engine::LogCapture log;
  CGFacebookBridge::Instance().Initialize();
  Settle();
  EXPECT_EQ(ReportedBy(CGFacebookBridge::Instance()), InitializationResult::Initialized);
  EXPECT_EQ(FB::ActivateCount(), 1);
  EXPECT_EQ(FB::AdvertiserTrackingValues(), std::vector<bool>{true});

  // The bridge picks up the new answer when updated is raised, so the recorded values grow from
  // {true} to {true, false}.
  consent_.answers[CGFacebookBridge::kTemplateId] = UserResponse::No;
  consent_.updated.Raise();
  EXPECT_EQ(FB::AdvertiserTrackingValues(), (std::vector<bool>{true, false}));
  EXPECT_TRUE(log.Contains("Facebook consent: False"));

  consent_.answers.clear();  // Unknown keeps the last answer
  consent_.updated.Raise();
  // The kept answer is sent again rather than skipped, which is why a second false appears
  // although nothing changed.
  EXPECT_EQ(FB::AdvertiserTrackingValues(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(CGFacebookBridge::Instance().Consent(), false);
}

TEST_F(SdkBridges, FacebookWithoutAnyAnswerLogsUnknownAndLeavesTrackingAlone) {
  engine::LogCapture log;
  CGFacebookBridge::Instance().Initialize();
  Settle();
  EXPECT_TRUE(log.Contains("Facebook consent: Unknown"));
  // With no earlier answer to fall back on, nothing is sent at all. An unknown consent is not
  // treated as a refusal here.
  EXPECT_TRUE(FB::AdvertiserTrackingValues().empty());
}

TEST_F(SdkBridges, FacebookThatStaysUninitializedFailsWithThirdParty) {
  FB::SetSettings({false, "1"});
  CGFacebookBridge::Instance().Initialize();
  Settle();
  EXPECT_EQ(ReportedBy(CGFacebookBridge::Instance()), InitializationResult::FailedToInitialize);
  EXPECT_EQ(CGFacebookBridge::Instance().FailureReason(), FailureReason::ThirdParty);
  // Activation follows a successful start only, so a failed start must leave the count at 0.
  EXPECT_EQ(FB::ActivateCount(), 0);
}

TEST_F(SdkBridges, FirebaseCrashReportCollectionFollowsTheConsentAnswer) {
  // A missing answer counts as a refusal for crash reports: collection is set to false explicitly,
  // unlike the Facebook bridge, which sends nothing.
  const std::pair<std::optional<UserResponse>, bool> cases[] = {
      {UserResponse::Yes, true}, {UserResponse::No, false}, {std::nullopt, false}};
  for (const auto& [answer, enabled] : cases) {
    // Each round needs fresh SDK records and a fresh bridge. Without the resets the second round
    // would find the first round's value in front of its own, and the one-element comparison below
    // would fail.
    FirebaseApp::Reset();
    Crashlytics::Reset();
    CGFirebaseBridge::ResetForTests();
    consent_.answers.clear();
    if (answer) consent_.answers[CGFirebaseBridge::kCrashReportTemplateId] = *answer;
    CGFirebaseBridge::Instance().Initialize();
    Settle();
    EXPECT_EQ(ReportedBy(CGFirebaseBridge::Instance()), InitializationResult::Initialized);
    EXPECT_NE(CGFirebaseBridge::Instance().FirebaseApp(), nullptr);
    EXPECT_EQ(Crashlytics::CollectionValues(), std::vector<bool>{enabled});
    // The user id is the Adjust device id in all three rounds, so it does not depend on the
    // consent answer.
    EXPECT_EQ(Crashlytics::UserId(), platform::adjust::Adjust::Settings().adid);
  }
  consent_.answers[CGFirebaseBridge::kCrashReportTemplateId] = UserResponse::Yes;
  consent_.updated.Raise();  // (the bridges of the earlier rounds still listen too)
  // Only the last value is compared, because each bridge that is still listening may add an entry
  // of its own.
  EXPECT_EQ(Crashlytics::CollectionValues().back(), true);
}

TEST_F(SdkBridges, FirebaseWithAnUnavailableDependencyFailsButStillSetsUpCrashReports) {
  FirebaseApp::SetSettings({DependencyStatus::UnavailableUpdaterequired, false, ""});
  consent_.state.reset();  // the crash-report consent waits for the consent module
  engine::LogCapture log;
  CGFirebaseBridge::Instance().Initialize();
  Settle();
  EXPECT_EQ(ReportedBy(CGFirebaseBridge::Instance()), InitializationResult::FailedToInitialize);
  EXPECT_EQ(CGFirebaseBridge::Instance().FailureReason(), FailureReason::ThirdParty);
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error,
                           "Firebase app init result: UnavailableUpdaterequired"));
  // The crash-report setup runs to its end although the app result above is a failure; the two
  // results are independent.
  EXPECT_TRUE(log.Contains("Crashlytics initialization completed."));
  // Nothing may be sent before the consent module reports. Once it does, exactly one value
  // follows, and it is false because no answer was registered.
  EXPECT_TRUE(Crashlytics::CollectionValues().empty());
  consent_.Report(InitializationResult::Initialized);
  EXPECT_EQ(Crashlytics::CollectionValues(), std::vector<bool>{false});
  EXPECT_FALSE(Crashlytics::UserId().empty());
}

TEST_F(SdkBridges, FirebaseFaultIsLoggedAsFatalAndReportedAsThirdParty) {
  // The true makes the dependency check fault, and the text is the fault's message, which is
  // expected again in the log below.
  FirebaseApp::SetSettings({DependencyStatus::Available, true, "play services crashed"});
  engine::LogCapture log;
  CGFirebaseBridge::Instance().Initialize();
  Settle();
  EXPECT_EQ(ReportedBy(CGFirebaseBridge::Instance()), InitializationResult::FailedToInitialize);
  EXPECT_EQ(CGFirebaseBridge::Instance().FailureReason(), FailureReason::ThirdParty);
  // A fault leaves two records: a fixed line on the Error channel and the fault's own message on
  // the Exception channel.
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "[!] Failed to initialize Firebase SDK."));
  EXPECT_TRUE(log.Contains(engine::LogChannel::Exception, "play services crashed"));
}

TEST_F(SdkBridges, OnlineServicesStartInProductionAndTakeTheDeviceIdAsExternalUser) {
  CGServicesBridge::Instance().Initialize();
  Settle();
  EXPECT_EQ(ReportedBy(CGServicesBridge::Instance()), InitializationResult::Initialized);
  // The size is asserted, not just expected, because the next line indexes the first element.
  ASSERT_EQ(OnlineServices::StartOptions().size(), 1u);
  EXPECT_EQ(OnlineServices::StartOptions()[0].environmentName, "production");
  EXPECT_EQ(OnlineServices::ExternalUserId(), platform::adjust::Adjust::Settings().adid);
}

TEST_F(SdkBridges, OnlineServicesFailuresAreThirdParty) {
  // An SDK can fail by ending uninitialized or by faulting, and both must map to the same reason.
  // The external user id is set only after success, so it stays empty in both rounds.
  for (StartOutcome outcome : {StartOutcome::StayUninitialized, StartOutcome::Fault}) {
    OnlineServices::Reset();
    CGServicesBridge::ResetForTests();
    OnlineServices::SetSettings({outcome, "no project id"});
    CGServicesBridge::Instance().Initialize();
    Settle();
    EXPECT_EQ(ReportedBy(CGServicesBridge::Instance()), InitializationResult::FailedToInitialize);
    EXPECT_EQ(CGServicesBridge::Instance().FailureReason(), FailureReason::ThirdParty);
    EXPECT_TRUE(OnlineServices::ExternalUserId().empty());
  }
}

TEST_F(SdkBridges, EveryBridgeFailsOfflineWithNoInternetAndStartsLate) {
  // Reachability has to drop before Initialize, since the bridges check it when they start.
  Managers::InternetConnectionManager::SetNetworkReachability(
      Managers::NetworkReachability::NotReachable);
  CGFacebookBridge::Instance().Initialize();
  CGFirebaseBridge::Instance().Initialize();
  CGServicesBridge::Instance().Initialize();
  Settle();
  EXPECT_EQ(CGFacebookBridge::Instance().FailureReason(), FailureReason::NoInternet);
  EXPECT_EQ(CGFirebaseBridge::Instance().FailureReason(), FailureReason::NoInternet);
  EXPECT_EQ(CGServicesBridge::Instance().FailureReason(), FailureReason::NoInternet);
  // The offline check comes before any SDK work, so Firebase was never asked for its dependencies.
  EXPECT_EQ(FirebaseApp::CheckCount(), 0);
  // Coming back online is enough to restart the bridges; Initialize is not called a second time.
  Managers::InternetConnectionManager::SetNetworkReachability(
      Managers::NetworkReachability::ReachableViaLocalAreaNetwork);
  Settle();
  EXPECT_TRUE(CGFacebookBridge::Instance().Ready());
  EXPECT_TRUE(CGFirebaseBridge::Instance().Ready());
  EXPECT_TRUE(CGServicesBridge::Instance().Ready());
  EXPECT_TRUE(CGFirebaseBridge::Instance().LateInitialized());
}

TEST_F(SdkBridges, ABridgeReportsOnceAndLogsALaterResult) {
  engine::LogCapture log;
  CGServicesBridge::Instance().Initialize();
  Settle();
  ASSERT_TRUE(CGServicesBridge::Instance().Ready());
  // The guard is tested on a bridge that has already started, so its FailureReason is Unknown and
  // any change made by a later Fail would show.
  ReportOnce report(CGServicesBridge::Instance());
  std::vector<InitializationResult> reported;
  report.Keep([&](InitializationResult r) { reported.push_back(r); });
  // Succeed returns true for the first result after Keep and passes it to the callback.
  EXPECT_TRUE(report.Succeed());
  report.Fail(FailureReason::ThirdParty);  // e.g. an SDK calling back twice
  EXPECT_EQ(reported, std::vector<InitializationResult>{InitializationResult::Initialized});
  // The ignored Fail must not touch the bridge either: the reason stays Unknown instead of turning
  // into ThirdParty.
  EXPECT_EQ(CGServicesBridge::Instance().FailureReason(), FailureReason::Unknown);
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error,
                           "Ignoring a further result after the bridge has reported"));
  report.Keep(
      [&](InitializationResult r) { reported.push_back(r); });  // a late restart is a new run
  report.Fail(FailureReason::NoService);
  // Keep armed the guard again, so this Fail gets through: one result from the first run plus one
  // from the second.
  EXPECT_EQ(reported.size(), 2u);
}

}  // namespace
}  // namespace bridgetest
