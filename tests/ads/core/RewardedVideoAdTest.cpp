/*
 * Checks the promise of a rewarded request: exactly one of its two callbacks runs, once, and in a
 * later frame than the call, whether the video is watched, skipped, fails to display or cannot be
 * served. The Answers helper counts both callbacks and notes the frame. By default the dummy shows
 * and closes its video inside Show, so events can be read right after the call while answers need
 * more frames; with the on-screen switch the video stays until its time runs out or it is closed
 * early.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/time/Time.h"
#include "support/AdsLaunch.h"

namespace adstest {
namespace {

// What a rewarded request heard, and in which frame.
struct Answers {
  int success = 0;
  int failure = 0;
  uint64_t frame = 0;
  // The callbacks hold this object's address, so it must stay in place and outlive the request.
  RewardedVideoAd::Action Success() {
    return [this] {
      ++success;
      frame = engine::Time::FrameCount();
    };
  }
  RewardedVideoAd::Action Failure() {
    return [this] {
      ++failure;
      frame = engine::Time::FrameCount();
    };
  }
  int Total() const { return success + failure; }
};

using RewardedVideo = AdsLaunch;

TEST_F(RewardedVideo, ModuleBecomesReadyAndLoadsTheRewardedVideoAfterItsDelay) {
  engine::LogCapture log;
  Start();
  Frames(1);
  ASSERT_TRUE(reported_);
  EXPECT_EQ(*reported_, InitializationResult::Initialized);
  EXPECT_TRUE(Adlumen::RewardedVideo().Enabled());
  EXPECT_TRUE(Adlumen::RewardedVideo().IsLoading());
  EXPECT_TRUE(log.Contains("Interstitial is disabled"));
  EXPECT_TRUE(log.Contains("Banner is disabled"));
  EXPECT_TRUE(log.Contains("App open is disabled"));
  EXPECT_TRUE(log.Contains("Mrec is disabled"));
  // The dummy's delay is bracketed: not loaded after about 2.9 s, loaded after about 3.1 s.
  Run(2.9);
  EXPECT_FALSE(Adlumen::RewardedVideo().IsLoaded()) << "the dummy loads after 3 s";
  Run(0.2);
  EXPECT_TRUE(Adlumen::RewardedVideo().IsLoaded());
  EXPECT_TRUE(log.Contains("Dummy Rewarded Video Loaded"));
  EXPECT_EQ(analytics_.Count("firebase rewarded_loaded"), 1u);
  ASSERT_TRUE(Adlumen::RewardedVideo().Data());
  EXPECT_EQ(Adlumen::RewardedVideo().Data()->Format, "REWARDED");
  EXPECT_EQ(Adlumen::RewardedVideo().Data()->Source, "DummyNetwork");
}

TEST_F(RewardedVideo, WatchedVideoAnswersSuccessOnceInALaterFrameAndReloads) {
  Start();
  Run(3.5);
  Answers answers;
  uint64_t callFrame = engine::Time::FrameCount();
  Adlumen::RewardedVideo().Show(answers.Success(), answers.Failure());
  EXPECT_EQ(answers.Total(), 0) << "never inside the call";
  Frames(2);
  EXPECT_EQ(answers.success, 1);
  EXPECT_EQ(answers.failure, 0);
  EXPECT_GT(answers.frame, callFrame);
  EXPECT_EQ(analytics_.Count("firebase ad_watched"), 1u);
  EXPECT_EQ(Adlumen::RewardedImpressionCount(), 1);
  EXPECT_TRUE(Adlumen::RewardedVideo().IsLoading()) << "loads again after the close";
}

TEST_F(RewardedVideo, SkippedVideoAnswersFailureAndStillSendsWatched) {
  Dummy().GiveRewardAfterRewardedVideo = false;
  Start();
  Run(3.5);
  Answers answers;
  // Starts at -1, so that a close reporting false, stored as 0, is told apart from no close at
  // all.
  int closedWith = -1;
  Adlumen::RewardedVideo().Closed().Add([&](bool watched) { closedWith = watched; });
  Adlumen::RewardedVideo().Show(answers.Success(), answers.Failure());
  Frames(2);
  EXPECT_EQ(answers.success, 0);
  EXPECT_EQ(answers.failure, 1);
  EXPECT_EQ(closedWith, 0);
  // The watched event follows the close, not the reward, so a skipped video sends it too.
  EXPECT_EQ(analytics_.Count("firebase ad_watched"), 1u);
}

TEST_F(RewardedVideo, FailedDisplayAnswersFailure) {
  Dummy().ShowRewardedVideoSuccessfully = false;
  Start();
  Run(3.5);
  Answers answers;
  bool failedToShow = false;
  Adlumen::RewardedVideo().FailedToShow().Add([&] { failedToShow = true; });
  Adlumen::RewardedVideo().Show(answers.Success(), answers.Failure());
  // The unit's event is raised within the call, while the requester's failure waits for a later
  // frame.
  EXPECT_TRUE(failedToShow);
  Frames(2);
  EXPECT_EQ(answers.failure, 1);
  EXPECT_EQ(answers.success, 0);
}

// Every way a request cannot be served still answers it once with its failure, later.
struct Unserved {
  const char* name;
  // A plain function pointer, so the cases can only use lambdas without captures. It takes the
  // base fixture because the derived one is declared after this type.
  void (*arrange)(AdsLaunch&);
};

void PrintTo(const Unserved& c, std::ostream* os) {
  *os << c.name;
}

class RewardedVideoUnserved : public AdsLaunch, public ::testing::WithParamInterface<Unserved> {
 public:
  // Public, since the case lambdas below are not members of the fixture but have to call it.
  void StartWithoutService() { Start(/*registerService=*/false); }
  void StartOffline() {
    SetOnline(false);
    Start();
  }
  void StartFailingService() {
    Dummy().InitializeSuccessfully = false;
    Start();
  }
};

TEST_P(RewardedVideoUnserved, AnswersFailureOnceInALaterFrame) {
  GetParam().arrange(*this);
  Frames(1);
  Answers answers;
  uint64_t callFrame = engine::Time::FrameCount();
  Adlumen::RewardedVideo().Show(answers.Success(), answers.Failure());
  EXPECT_EQ(answers.Total(), 0);
  // A full second, longer than the answer needs, so that a second answer would be counted as well.
  Run(1.0);
  EXPECT_EQ(answers.failure, 1);
  EXPECT_EQ(answers.success, 0);
  EXPECT_GT(answers.frame, callFrame);
}

// The casts hold because these cases run only through the TEST_P of this fixture. NotStarted
// arranges nothing, so its request arrives before the module was ever initialized.
INSTANTIATE_TEST_SUITE_P(
    Cases, RewardedVideoUnserved,
    ::testing::Values(Unserved{"NoService",
                               [](AdsLaunch& t) {
                                 static_cast<RewardedVideoUnserved&>(t).StartWithoutService();
                               }},
                      Unserved{"Offline",
                               [](AdsLaunch& t) {
                                 static_cast<RewardedVideoUnserved&>(t).StartOffline();
                               }},
                      Unserved{"ServiceFailed",
                               [](AdsLaunch& t) {
                                 static_cast<RewardedVideoUnserved&>(t).StartFailingService();
                               }},
                      Unserved{"NotStarted", [](AdsLaunch&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardedVideo, SecondRequestReplacesTheFirstWhichHearsItsFailure) {
  Dummy().ShowRewardedVideoOnScreen = true;  // the first video stays on screen
  Start();
  Run(3.5);
  Answers first, second;
  Adlumen::RewardedVideo().Show(first.Success(), first.Failure());
  Frames(1);
  // There is one pending request at a time. The new one takes its place and the old one is
  // answered with failure, although its video was on screen and might have been watched to the
  // end.
  Adlumen::RewardedVideo().Show(second.Success(), second.Failure());
  Frames(2);
  EXPECT_EQ(first.failure, 1);
  EXPECT_EQ(first.success, 0);
  EXPECT_EQ(second.Total(), 0) << "the second video is still on screen";
  Run(6.0);  // watched to its end
  EXPECT_EQ(second.success, 1);
  // The end of the second video must not reach the first request, which already had its answer.
  EXPECT_EQ(first.Total(), 1);
}

TEST_F(RewardedVideo, OnScreenVideoClosedEarlyGivesNoReward) {
  Dummy().ShowRewardedVideoOnScreen = true;
  Dummy().RewardedVideoDuration = 5;
  Start();
  Run(3.5);
  Answers answers;
  Adlumen::RewardedVideo().Show(answers.Success(), answers.Failure());
  Run(1.0);
  EXPECT_TRUE(Services::Dummy::DummyRewardedVideoScreen::Showing());
  EXPECT_TRUE(Adlumen::RewardedVideo().IsShowing());
  // Closed after about 1 s of 5, so the reward has not been earned.
  Services::Dummy::DummyRewardedVideoScreen::CloseEarly();
  Frames(2);
  EXPECT_EQ(answers.failure, 1);
  EXPECT_EQ(answers.success, 0);
  EXPECT_FALSE(Adlumen::RewardedVideo().IsShowing());
}

TEST_F(RewardedVideo, OnScreenVideoWatchedToTheEndRewards) {
  Dummy().ShowRewardedVideoOnScreen = true;
  Dummy().RewardedVideoDuration = 5;
  Start();
  Run(3.5);
  Answers answers;
  Adlumen::RewardedVideo().Show(answers.Success(), answers.Failure());
  // Just short of the 5 s, so no answer is due yet; the next run passes the end.
  Run(4.8);
  EXPECT_EQ(answers.Total(), 0);
  Run(0.5);
  EXPECT_EQ(answers.success, 1);
  EXPECT_FALSE(Services::Dummy::DummyRewardedVideoScreen::Showing());
}

TEST_F(RewardedVideo, EveryShownCarriesAFilledRecord) {
  Start();
  Frames(1);  // loading: nothing loaded yet
  AdDTOPtr shown;
  bool raised = false;
  Adlumen::RewardedVideo().Shown().Add([&](AdDTOPtr record) {
    raised = true;
    shown = record;
  });
  // Only one frame has passed of the 3 s load, so the unit has to supply a record itself for this
  // display.
  Adlumen::RewardedVideo().Show(std::nullopt);
  ASSERT_TRUE(raised);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->Format, "REWARDED");
  EXPECT_EQ(shown->UID.size(), 36u);
}

TEST_F(RewardedVideo, ShownFromAServiceWithoutARecordStillCarriesOne) {
  Start();
  Run(3.5);
  AdDTOPtr shown;
  Adlumen::RewardedVideo().Shown().Add([&](AdDTOPtr record) { shown = record; });
  // A service unit that reports its display without a record.
  DummyMediationService::Instance().RewardedVideo()->Shown().Raise(nullptr);
  ASSERT_TRUE(shown);
  // Compares the pointers, so an equal copy would not do: the event must hand out the very record
  // that the unit holds.
  EXPECT_EQ(shown, Adlumen::RewardedVideo().Data()) << "the unit's current record";
}

}  // namespace
}  // namespace adstest
