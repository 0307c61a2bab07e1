/*
 * Exercises the banner unit with its kind switched on: showing after a load, refusing repeated
 * hides and destroys, and giving way to a rewarded video. Whether a call got through to the dummy
 * is read from its log lines. The last test concerns tester devices and uses the plain launch
 * fixture.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "engine/Log.h"
#include "engine/async/WorkerPool.h"
#include "framework/utilities/AdIdUtility.h"
#include "support/AdsLaunch.h"

namespace adstest {
namespace {

// The banner's machinery, with the kind served.
class BannerUnit : public AdsLaunch {
 protected:
  void SetUp() override {
    AdsLaunch::SetUp();
    FacadePartialScreenAd::SetServedInThisGame(true);
    Dummy().LoadBannerDelay = 1;
  }
};

TEST_F(BannerUnit, LoadWithAutoShowShowsAtOnceAndEveryDisplaySendsShown) {
  Start();
  BannerAd& banner = Adlumen::Banner();
  ASSERT_TRUE(banner.Enabled());
  banner.Load();
  Run(1.2);
  EXPECT_TRUE(banner.IsShowing());
  EXPECT_EQ(analytics_.Count("firebase ad_shown"), 1u);
  banner.Hide();
  banner.Show(std::nullopt);
  EXPECT_EQ(analytics_.Count("firebase ad_shown"), 2u);
  // Displays are counted, not loads: one load and two shows make two.
  EXPECT_EQ(Adlumen::BannerImpressionCount(), 2);
}

TEST_F(BannerUnit, HideAndDestroyRefuseWhatIsAlreadyDone) {
  engine::LogCapture log;
  Config().AutoShowBannerAfterLoad = false;
  Start();
  BannerAd& banner = Adlumen::Banner();
  // Auto-show is off and nothing was loaded, so the unit refuses the hide itself and the dummy
  // never hears of it.
  banner.Hide();
  EXPECT_TRUE(log.Contains("Banner is already hidden"));
  EXPECT_FALSE(log.Contains("Dummy Banner is hidden"));
  banner.Destroy();
  EXPECT_TRUE(log.Contains("Dummy Banner is destroyed"));
  banner.Destroy();
  EXPECT_TRUE(log.Contains("Banner is already destroyed"));
}

TEST_F(BannerUnit, DestroyReachesTheServiceEvenWhenTheKindIsNotServed) {
  engine::LogCapture log;
  FacadePartialScreenAd::SetServedInThisGame(false);
  Start();
  Adlumen::Banner().Destroy();
  EXPECT_TRUE(log.Contains("Dummy Banner is destroyed"));
}

TEST_F(BannerUnit, RewardedVideoHidesTheBannerWhileOnScreenAndShowsItAgain) {
  // The video must stay on screen, or it would close within Show and the hidden banner could not
  // be seen.
  Dummy().ShowRewardedVideoOnScreen = true;
  Start();
  Adlumen::Banner().Load();
  Run(3.5);
  ASSERT_TRUE(Adlumen::Banner().IsShowing());
  Adlumen::RewardedVideo().Show(std::nullopt);
  EXPECT_TRUE(Adlumen::RewardedVideo().WillHideBannerOnShown());
  EXPECT_FALSE(Adlumen::Banner().IsShowing());
  Services::Dummy::DummyRewardedVideoScreen::CloseEarly();
  EXPECT_TRUE(Adlumen::Banner().IsShowing());
}

TEST_F(AdsLaunch, TesterDevicesMatchTheirIdExactly) {
  std::optional<std::string> id;
  CorvellaGames::Kitsmith::Utilities::AdIdUtility::FetchAndDo(
      [&](const std::optional<std::string>& fetched) { id = fetched; });
  engine::WorkerPool::WaitIdle();  // the first fetch runs on a worker
  Frames(2);
  ASSERT_TRUE(id && !id->empty());
  std::string upper = *id;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  ASSERT_NE(upper, *id) << "the stand-in's id has letters";
  Config().TestDeviceIds = {upper};
  Start();
  // Gives the id's fetch time to answer before the result is read.
  Frames(2);
  EXPECT_FALSE(Adlumen::IsTesterDevice());
  // The list is tried again in a new launch, now with the id exactly as fetched.
  Quit();
  Launch();
  Config().TestDeviceIds = {*id};
  Start();
  Frames(2);
  EXPECT_TRUE(Adlumen::IsTesterDevice());
}

}  // namespace
}  // namespace adstest
