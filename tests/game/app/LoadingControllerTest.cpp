/*
 * Steps a headless engine through the loading bar and its hand-over to the game, then checks the
 * rules for showing an ad when the player returns. The loading fixture builds a small canvas with
 * a bar and replaces the controller's outside calls with hooks that read or record fixture fields.
 * Tests change those fields between frames and compare bar fill, engine time and recorded events.
 * The timings follow from a bar that fills in 15 seconds after a 0.1 second wait.
 */
#include "game/app/LoadingController.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Preferences.h"
#include "engine/time/Time.h"
#include "engine/ui/UiFactory.h"
#include "game/app/FocusManager.h"
#include "support/TestEngine.h"

namespace {

class LoadingControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_->Start();
    engine::GameObject* canvas = engine::ui::CreateCanvas("Canvas");
    engine::ui::Image* screen =
        engine::ui::CreateImage(canvas, "LoadingScreen", engine::ui::RectSpec::Fill());
    bar_ = engine::ui::CreateImage(screen->GetGameObject(), "Bar", engine::ui::RectSpec::Fill());
    bar_->SetFillAmount(0.0f);
    controller_ = engine::GameObject::Create("Loading")->AddComponent<LoadingController>();
    // The component already exists here, but no frame runs before SetUp ends, so the bar and the
    // hooks are in place before its first update.
    controller_->loadingBar = bar_;
    // The field is read at each call, so a test can make the ads ready halfway through a run.
    controller_->hooks.adsReady = [this] { return adsReady_; };
    // Runs the callback at once when the settings are there; otherwise parks it for the test to
    // call later, which stands for a late answer.
    controller_->hooks.whenRemoteSettingsReady = [this](std::function<void()> ready) {
      if (remoteReady_)
        ready();
      else
        pendingRemote_ = std::move(ready);
    };
    controller_->hooks.startGame = [this] { startedAt_ = engine::Time::TimeAsDouble(); };
    controller_->hooks.sendFirebaseEvent = [this](const std::string& e) { events_.push_back(e); };
    controller_->hooks.playIntro = [this] { ++introPlays_; };
    loadingScreen_ = screen->GetGameObject()->GetHandle();
  }
  // Runs frames until the hand-over starts (the bar reads 0.95), at most the given seconds.
  std::optional<double> RunUntilHandOver(double maxSeconds) {
    // The loop variable just limits the number of steps, about six for 0.1 seconds. The returned
    // time comes from the engine clock, and an empty result means the limit was reached.
    for (double t = 0; t < maxSeconds; t += 1.0 / 60) {
      engine_->Step();
      if (controller_->GameStarted()) return engine::Time::TimeAsDouble();
    }
    return std::nullopt;
  }

  sjtest::TestEngine engine_;
  engine::ui::Image* bar_ = nullptr;
  LoadingController* controller_ = nullptr;
  engine::Handle<engine::GameObject> loadingScreen_;
  bool adsReady_ = false;
  bool remoteReady_ = true;
  std::function<void()> pendingRemote_;
  std::optional<double> startedAt_;
  std::vector<std::string> events_;
  int introPlays_ = 0;
};

TEST_F(LoadingControllerTest, WithTheAdModuleReadyTheBarHandsOverPastThreeTenths) {
  adsReady_ = true;
  std::optional<double> handOver = RunUntilHandOver(10);
  ASSERT_TRUE(handOver);
  // 0.1 s before the routine starts, then the first frame past 4.5 s of counted time.
  EXPECT_NEAR(*handOver, 0.1 + 4.5, 0.1);
  // The bar jumps from just past 0.3 to 0.95 when the hand-over starts; the game itself starts
  // half a second later.
  EXPECT_FLOAT_EQ(bar_->FillAmount(), 0.95f);
  EXPECT_FALSE(startedAt_);
  // The two waits bracket that half second: 0.45 is still before the start, 0.55 is past it.
  engine_->RunSeconds(0.45);
  EXPECT_FLOAT_EQ(bar_->FillAmount(), 0.95f);
  engine_->RunSeconds(0.1);
  EXPECT_FLOAT_EQ(bar_->FillAmount(), 0.99f);
  ASSERT_TRUE(startedAt_);
  EXPECT_NEAR(*startedAt_ - *handOver, 0.5, 0.05);
  EXPECT_FALSE(loadingScreen_->ActiveSelf());
  EXPECT_FALSE(controller_->GetGameObject()->ActiveSelf());
  // The end event belongs to the path without a hand-over, so a normal start sends the first event
  // alone.
  EXPECT_EQ(events_, std::vector<std::string>{"LoadingStart"});
  EXPECT_EQ(introPlays_, 1);
  EXPECT_EQ(engine::Preferences::GetInt("FirstOpenLoadingStart"), 1);
}

TEST_F(LoadingControllerTest, WithoutTheAdModuleTheBarRunsPastNinetyNineHundredths) {
  std::optional<double> handOver = RunUntilHandOver(20);
  ASSERT_TRUE(handOver);
  // Without ads the bar must pass 0.99, and 0.99 times 15 seconds is 14.85.
  EXPECT_NEAR(*handOver, 0.1 + 14.85, 0.1);
}

TEST_F(LoadingControllerTest, AdModuleReadyLateEndsTheFillAtOnce) {
  engine_->RunSeconds(8.0);
  EXPECT_FALSE(controller_->GameStarted());
  // After 8 seconds the fill is about 7.9 / 15, or 0.53. That is already beyond the 0.3 needed
  // with ads ready, so the hand-over follows within a few frames.
  EXPECT_GT(bar_->FillAmount(), 0.5f);
  adsReady_ = true;
  std::optional<double> handOver = RunUntilHandOver(0.1);
  ASSERT_TRUE(handOver);
}

TEST_F(LoadingControllerTest, HandOverWaitsForTheRemoteSettings) {
  adsReady_ = true;
  remoteReady_ = false;
  engine_->RunSeconds(8.0);
  EXPECT_FALSE(controller_->GameStarted());
  ASSERT_TRUE(pendingRemote_);
  const float filled = bar_->FillAmount();
  EXPECT_GT(filled, 0.3f);
  // The fill stops at the first frame past 0.3. A frame adds about 0.001, so the value stays well
  // below 0.31, where a bar still running would be near 0.53.
  EXPECT_LT(filled, 0.31f);
  pendingRemote_();
  // Long enough for the half-second delay that begins once the callback has run.
  engine_->RunSeconds(0.6);
  EXPECT_TRUE(startedAt_);
}

TEST_F(LoadingControllerTest, LoadingStartIsSentOnlyOnTheFirstLaunch) {
  engine::Preferences::SetInt("FirstOpenLoadingStart", 1);
  adsReady_ = true;
  // A start with ads ready needs about 0.1 + 4.5 + 0.5 = 5.1 seconds.
  engine_->RunSeconds(6.0);
  EXPECT_TRUE(startedAt_);
  EXPECT_TRUE(events_.empty());
}

TEST_F(LoadingControllerTest, AFullBarAtTheFirstCheckEndsWithoutAHandOver) {
  // A bar that is already full gives the fill loop nothing to do, so the routine goes straight to
  // its end event and never starts the game.
  bar_->SetFillAmount(1.0f);
  engine::LogCapture log;
  engine_->RunSeconds(20.0);
  EXPECT_FALSE(startedAt_);
  EXPECT_EQ(events_, (std::vector<std::string>{"LoadingStart", "LoadingEnd"}));
  EXPECT_TRUE(log.Contains("Loading End"));
  EXPECT_EQ(engine::Preferences::GetInt("FirstOpenLoadingEnd"), 1);
}

// The checks run in a fixed order: input, time cap, ad loaded, ad showing, coming from an ad. Each
// step below clears one obstacle so that the next one becomes the reason.
TEST(FocusManagerTest, EachCheckEndsTheRuleWithItsLine) {
  sjtest::TestEngine engine;
  engine->Start();
  auto* focus = engine::GameObject::Create("Focus")->AddComponent<FocusManager>();
  bool input = false, loaded = false, showing = false;
  int shown = 0;
  focus->hooks = {[&] { return input; }, [&] { return loaded; }, [&] { return showing; },
                  [&] { ++shown; }};
  // A fresh capture for each return keeps earlier lines out; an empty string means the return
  // logged nothing.
  auto lastLine = [&] {
    engine::LogCapture log;
    focus->OnReturn();
    auto lines = log.Lines();
    return lines.empty() ? std::string() : lines.back();
  };
  EXPECT_EQ(lastLine(), "AppOpen locked due to tap/swipe disabled");
  input = true;
  EXPECT_EQ(lastLine(), "AppOpen locked due to hardcoded cap");  // within 5 s of the start
  engine->RunSeconds(5.1);
  EXPECT_EQ(lastLine(), "AppOpen not ready");
  loaded = true;
  showing = true;
  EXPECT_EQ(lastLine(), "AppOpen already showing");
  showing = false;
  focus->OnAdShown();
  EXPECT_EQ(lastLine(), "Coming from ad");
  // The flag is used up by the return that reports it, so the next return can show the ad.
  EXPECT_FALSE(focus->IsComingFromAd());
  EXPECT_EQ(lastLine(), "");
  EXPECT_EQ(shown, 1);
  // Showing the ad renewed the stored time, since the return before it was not capped at the same
  // clock time. The cap therefore applies again at once.
  EXPECT_GT(focus->LastLostFocusTime(), 5.0f);
  EXPECT_EQ(lastLine(), "AppOpen locked due to hardcoded cap");
}

}  // namespace
