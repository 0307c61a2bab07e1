// The flying reward in the main scene's pieces (the judging screens, the judging stand linked to
// them and the reward's builder, with the UI's pointer): seventy seconds of play from the third
// level arm it, the step to the next level sends it across the screen for 20 s, and a tap on it
// followed by a watched video pays 1000 gold through the top bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/app/Application.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSubsystem.h"
#include "game/gameplay/GameLoopFixture.h"
#include "game/gameplay/JudgingStandBuilder.h"
#include "game/gameplay/ScreensLink.h"
#include "game/progression/ActiveReward.h"
#include "game/progression/ActiveRewardBuilder.h"
#include "game/progression/RewardedVideo.h"
#include "game/screens/JudgingCanvasBuilder.h"
#include "game/screens/UIManager.h"
#include "game/screens/UpPart.h"

namespace {

using engine::Preferences;
using sjtest::GameLoopFixture;

class FlyingRewardInTheMainScene : public ::testing::Test, public GameLoopFixture {
 protected:
  void SetUp() override {
    for (const char* name : {"Baker", "Knight", "Miller", "Smith"}) WriteSoul(name, 1);
    data.WriteOrder({"Baker", "Knight", "Miller", "Smith"});
    Preferences::UseFile(data.Engine().SaveDir().File("preferences.json"));
    engine::Application::SetReachabilityOverride(
        engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    RewardedVideo::SetBackend(
        [this](std::function<void()> ok, std::function<void()>, const std::string& tag) {
          videoTags.push_back(tag);
          ok();
        });
    ActiveReward::hitBefore = false;
    data.Engine()->AddSubsystem(std::make_unique<engine::ui::UiSubsystem>(), -100);
    data.Engine()->Start();

    // As the main scene builds them.
    screens = JudgingCanvasBuilder::Build();
    JudgingStand stand = JudgingStandBuilder::Build(screens.uiManager->scrollBar.Get());
    ScreensLink::Link(*stand.gameManager, *screens.uiManager, screens.upPart);
    reward = ActiveRewardBuilder::Build(screens.upPart, stand.gameManager);
    stand.levelManager->activeReward = reward->GetGameObject()->GetHandle();

    game = stand.gameManager;
    levels = stand.levelManager;
    soul = stand.mainLevelPlayer;
    BindEvents();
  }
  void TearDown() override {
    RewardedVideo::SetBackend({});
    engine::Application::SetReachabilityOverride(std::nullopt);
    GameManager::activeReward = false;
  }

  // The game started at the third level, played for seventy seconds, then the step to the
  // next level.
  void PlayUntilTheRewardFlies() {
    Preferences::SetInt("Level", 2);
    game->StartGame();
    Step();
    ASSERT_EQ(game->levelNumber, 2);
    Seconds(69.9);
    ASSERT_FALSE(GameManager::activeReward);
    Seconds(0.2);
    ASSERT_TRUE(GameManager::activeReward);
    ASSERT_FALSE(RewardObject()->ActiveSelf());
    levels->NextLevel();
    Step();
  }
  engine::GameObject* RewardObject() const { return reward->GetGameObject(); }
  engine::Vec2 OnScreen() const {
    return engine::render::Camera::MainWorldToScreen().Apply(reward->GetTransform().Position());
  }
  int SentRewardEvents() const {
    return static_cast<int>(std::count(events.begin(), events.end(), "ActiveReward"));
  }

  JudgingCanvas screens;
  ActiveReward* reward = nullptr;
  std::vector<std::string> videoTags;
};

TEST_F(FlyingRewardInTheMainScene, ALevelChangeAfterSeventySecondsSendsItAcrossForTwentySeconds) {
  PlayUntilTheRewardFlies();
  EXPECT_EQ(game->levelNumber, 3);
  EXPECT_FALSE(GameManager::activeReward);
  ASSERT_TRUE(RewardObject()->ActiveInHierarchy());
  EXPECT_TRUE(reward->Flying());
  EXPECT_TRUE(reward->IsVisible);
  EXPECT_TRUE(reward->goldText->ActiveSelf());
  EXPECT_TRUE(reward->collider->IsActiveAndEnabled());
  EXPECT_EQ(reward->figure->GetComponent<engine::render::SpriteRenderer>()->label,
            reward->animationType == 1 ? "Bonus (skin 2)" : "Bonus (skin 1)");
  // It starts just off the left edge and is over the middle of the screen halfway through.
  EXPECT_LT(OnScreen().x, -100.0f);
  Seconds(10);
  EXPECT_NEAR(OnScreen().x, 540.0f, 10.0f);
  EXPECT_NEAR(OnScreen().y, 960.0f + ActiveRewardBuilder::kPathY, 10.0f);
  Seconds(9.8);
  EXPECT_TRUE(RewardObject()->ActiveSelf());
  EXPECT_GT(OnScreen().x, 1080.0f + 100.0f);
  Seconds(0.2);
  EXPECT_FALSE(RewardObject()->ActiveSelf());
  EXPECT_TRUE(videoTags.empty());
  EXPECT_EQ(Preferences::GetInt("Gold", 0), 0);
}

TEST_F(FlyingRewardInTheMainScene, ATapOnItAndAWatchedVideoPayAThousandGoldThroughTheTopBar) {
  PlayUntilTheRewardFlies();
  Seconds(8);
  Tap(OnScreen());
  EXPECT_TRUE(ActiveReward::hitBefore);
  EXPECT_FALSE(reward->collider->IsActiveAndEnabled());
  EXPECT_FALSE(reward->goldText->ActiveSelf());
  // The first skin asks at once and sends its event; the second after its splash, silently.
  Seconds(ActiveReward::kSplashSeconds + 0.1);
  EXPECT_EQ(videoTags, std::vector<std::string>{"ActiveReward"});
  EXPECT_EQ(SentRewardEvents(), reward->animationType == 0 ? 1 : 0);
  EXPECT_EQ(Preferences::GetInt("Gold", 0), 1000);
  EXPECT_FLOAT_EQ(Preferences::GetFloat(ActiveReward::kChickenFillKey, 0.0f), 1.0f);
  // The count-up ends on the balance and hides the creature.
  Seconds(0.6);
  EXPECT_EQ(screens.upPart->GoldShown(), "1000");
  EXPECT_FALSE(RewardObject()->ActiveSelf());
}

}  // namespace
