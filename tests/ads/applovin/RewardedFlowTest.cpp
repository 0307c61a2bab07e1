/*
 * Follows a game's request for a rewarded video down to the simulated SDK and back to a single
 * answer. The fixture subscribes to the ad's close and failure events, shows the ad and counts
 * each answer as watched or aborted. The tests vary the callback thread, the order of reward and
 * hide, missing fill and blocked loads. Settings have to be applied before a new service is
 * initialized, and time is then moved on by settling.
 */
#include "ApplovinFlow.h"

namespace applovintest {
namespace {

// The game's request as the facade makes it: show the service's rewarded video with a success
// and a failure callback, answered once by the close (or by a failed show).
class RewardedFlow : public ApplovinFlow {
 protected:
  // The handlers keep a reference to this, so it must outlive any callback that can still arrive.
  struct Request {
    int watched = 0;
    int aborted = 0;
  };
  // Subscribes before Show because a failed show answers inside that call; a later subscription
  // would miss it. Closed(true) counts as watched, while Closed(false) and a failed show both
  // count as aborted.
  void Ask(ApplovinMediationService& service, Request& request) {
    IAdFullScreen* ad = service.RewardedVideo();
    ASSERT_NE(ad, nullptr);
    connections_.push_back(ad->Closed().Add(
        [&request](bool watched) { ++(watched ? request.watched : request.aborted); }));
    connections_.push_back(ad->FailedToShow().Add([&request] { ++request.aborted; }));
    ad->Show(std::nullopt);
  }
  void TearDown() override {
    for (auto& c : connections_) c.Disconnect();
    ApplovinFlow::TearDown();
  }
  std::vector<CorvellaGames::Kitsmith::Utilities::Connection> connections_;
};

TEST_F(RewardedFlow, GameCallReachesTheSdkAndTheAnswerComesBackInBothOrders) {
  struct Case {
    CallbackDelivery delivery;
    bool watchToEnd;
    bool rewardBeforeHide;
    int watched, aborted;
  };
  const Case cases[] = {
      {CallbackDelivery::SdkThread, true, true, 1, 0},
      {CallbackDelivery::SdkThread, true, false, 0, 1},  // the late reward is not reported
      {CallbackDelivery::SdkThread, false, true, 0, 1},
      {CallbackDelivery::MainThread, true, true, 1, 0},
      {CallbackDelivery::MainThread, true, false, 0, 1},
  };
  // Consent is brought up once for the whole table, while the service is built anew for each case.
  bool consentStarted = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "delivery " << static_cast<int>(c.delivery) << " watch "
                                      << c.watchToEnd << " reward first " << c.rewardBeforeHide);
    MaxSimulator::Reset();
    // Handlers from the previous case refer to a Request that no longer exists, so they are cut
    // off before anything new runs.
    for (auto& conn : connections_) conn.Disconnect();
    config_["_androidFastRewardedVideoAdUnitId"] = "rv-fast";
    // This wipes the networks as well, so both units are filled in again below.
    sim_ = MaxSimulatorSettings{};
    sim_.delivery = c.delivery;
    sim_.watchToEnd = c.watchToEnd;
    sim_.rewardBeforeHide = c.rewardBeforeHide;
    sim_.adDurationSeconds = 2.0;
    sim_.networksByAdUnit["rv-fast"] = {{"FastNet", 1.0, 1.0, 8, 8}};
    sim_.networksByAdUnit["rv-default"] = {{"DefaultNet", 1.0, 1.0, 3, 3}};
    ApplySim();
    if (!consentStarted) ConsentReady();
    consentStarted = true;
    ApplovinMediationService& service = NewService();
    service.Initialize();
    Settle(4.0);
    ASSERT_TRUE(service.RewardedVideo()->IsLoaded());
    Request request;
    Ask(service, request);
    const auto shows = MaxSimulator::CallsNamed("ShowRewardedAd");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].args[0], "rv-fast");
    // The ad lasts 2 s: this check falls at 1 s, and the next one at 2.5 s, after the close.
    Settle(1.0);
    EXPECT_EQ(request.watched + request.aborted, 0) << "the video is still on screen";
    EXPECT_TRUE(service.RewardedVideo()->IsShowing());
    Settle(1.5);
    EXPECT_EQ(request.watched, c.watched);
    EXPECT_EQ(request.aborted, c.aborted);
    EXPECT_FALSE(service.RewardedVideo()->IsShowing());
  }
}

TEST_F(RewardedFlow, ShowWithNothingLoadedAnswersTheRequestAsFailed) {
  sim_.networksByAdUnit["rv-default"] = {{"NoFill", 0.0, 1.0, 1, 1}};
  StartedService();
  ApplovinMediationService& service = ApplovinMediationService::Instance();
  service.RewardedVideo()->Load();
  Settle(2.0);
  ASSERT_FALSE(service.RewardedVideo()->IsLoaded());
  Request request;
  Ask(service, request);
  // No time passes after Ask, so the failure has to be reported from within Show itself.
  EXPECT_EQ(request.aborted, 1);
  EXPECT_EQ(MaxSimulator::Count("ShowRewardedAd"), 0u);
}

TEST_F(RewardedFlow, FrontLoadsHeldWhileBlockedComeToOneLoadAndShowsAreNeverHeld) {
  sim_.networksByAdUnit["rv-default"] = {{"Net", 1.0, 1.0, 5, 5}};
  StartedService();
  BusinessFullscreenAd& front = *ApplovinMediationService::Instance().RewardedVideoFront();
  front.BlockLoad();
  front.Load();
  front.Load();
  front.Load();
  EXPECT_EQ(MaxSimulator::Count("LoadRewardedAd"), 0u);
  // Three held requests leave as one load, sent during this call.
  front.UnblockLoad();
  EXPECT_EQ(MaxSimulator::Count("LoadRewardedAd"), 1u);
  Settle(2.0);
  // The block goes back on with an ad already loaded, to prove that it holds loads and not shows.
  front.BlockLoad();
  int shown = 0;
  AdDTOPtr shownData;
  auto c = front.Shown().Add([&](AdDTOPtr d) {
    ++shown;
    shownData = d;
  });
  front.Show("tag");
  Settle(0.5);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(shownData, front.Data());
  c.Disconnect();
}

}  // namespace
}  // namespace applovintest
