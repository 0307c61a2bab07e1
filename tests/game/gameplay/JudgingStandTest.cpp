/*
 * Checks the wiring around the judging loop in two ways: a stand made by the builder around a
 * slider, and the fixture's own loop joined to a UI manager by the link. The first test leaves the
 * fixture's object pointers null and works through the returned stand. The second goes both ways,
 * using game state through the UI's loop and changing the UI through the game's screen calls.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "game/gameplay/GameLoopFixture.h"
#include "game/gameplay/JudgingStandBuilder.h"
#include "game/gameplay/ScreensLink.h"
#include "game/screens/UIManager.h"

namespace {

using sjtest::GameLoopFixture;

class JudgingStandTest : public ::testing::Test, public GameLoopFixture {
 protected:
  // The level data has to exist before the loop is built, since the level manager reads it as it
  // wakes. The second soul makes NextLevel visible as a change of skeleton.
  void SetUp() override {
    WriteSoul("Baker", 1);
    WriteSoul("Knight", 1);
    data.WriteOrder({"Baker", "Knight"});
  }
};

TEST_F(JudgingStandTest, TheBuilderWiresTheLoopTheSoulAndTheAnswerSlider) {
  engine::GameObject* canvas = engine::ui::CreateCanvas("Book");
  engine::ui::Slider* slider =
      engine::ui::CreateSlider(canvas, "AnswerBar", engine::ui::RectSpec::At({0, -700}, {800, 80}));
  JudgingStand stand = JudgingStandBuilder::Build(slider);
  data.Engine()->Step();
  ASSERT_EQ(GameManager::Get(), stand.gameManager);
  EXPECT_EQ(LevelManager::Instance.Get(), stand.levelManager);
  EXPECT_TRUE(stand.levelManager->Faults().empty());
  EXPECT_EQ(stand.gameManager->mainLevelPlayer.Get(), stand.mainLevelPlayer);
  EXPECT_EQ(stand.particleManager->particles.size(), 10u);
  EXPECT_EQ(stand.mainLevelPlayer->skeletonAnimation.Get(),
            stand.mainLevelPlayer->GetComponent<engine::SkeletonAnimation>());
  // The soul's home is inside the band it may be dragged in.
  const engine::Vec2 home = stand.mainLevelPlayer->LocalPosition();
  EXPECT_GE(home.y, PlayerController::kLowestY);
  EXPECT_LE(home.y, PlayerController::kHighestY);
  EXPECT_EQ(stand.root->GetTransform().Position().y, 960.0f);

  stand.gameManager->StartGame();
  data.Engine()->Step();
  EXPECT_EQ(stand.mainLevelPlayer->skeletonAnimation->SkeletonName(), "Baker");
  // Only the slider is touched here, so the value can reach the answer scroll only through the
  // connection the builder made.
  slider->SetValue(0.9f);
  EXPECT_TRUE(stand.answerScroll->valueChanged);
  EXPECT_EQ(stand.answerScroll->point, 0.9f);
}

TEST_F(JudgingStandTest, TheScreensSeeAndDriveTheLoopThroughTheLink) {
  Build();
  engine::GameObject* screenObject = engine::GameObject::Create("JudgingCanvas");
  auto* ui = screenObject->AddComponent<UIManager>();
  engine::GameObject* canvas = engine::ui::CreateCanvas("Buttons");
  ui->shopButton = engine::ui::CreateButton(canvas, "Shop",
                                            engine::ui::RectSpec::At({0, 0}, {100, 100}), "Shop");
  ScreensLink::Link(*game, *ui, nullptr);
  EXPECT_EQ(game->uiManager.Get(), ui);
  EXPECT_EQ(ui->mainLevelPlayer.Get(), soul->GetGameObject());

  // StartGame is not called in this test, so the level number and points are set by hand. The
  // fraction in 2.5 shows that the points reach the UI unrounded.
  game->levelNumber = 0;
  game->sinPoint = 2.5f;
  EXPECT_EQ(ui->loop->SinPoint(), 2.5f);
  ui->loop->SetSwipeBool(true);
  ui->loop->SetTapBool(true);
  EXPECT_TRUE(game->swipeBool);
  EXPECT_TRUE(game->tapBool);
  // One open panel flag is enough for the loop to report itself as overlaid.
  game->isDailyTasksOpen = true;
  EXPECT_TRUE(ui->loop->OverlayedByPopup());

  game->screens.setDailyTaskAndShopButtons(false);
  EXPECT_FALSE(ui->shopButton->GetGameObject()->ActiveSelf());
  game->screens.sliderHandleAnimationStop();
  EXPECT_TRUE(ui->sliderHandleAnimationStop);

  ui->loop->StartLevel();  // the end of SetCharacterToUpPart
  EXPECT_EQ(soul->skeletonAnimation->SkeletonName(), "Baker");
  ui->loop->NextLevel();
  EXPECT_EQ(ui->loop->LevelNumber(), 1);
  EXPECT_EQ(engine::Preferences::GetInt("Level"), 1);
  EXPECT_EQ(soul->skeletonAnimation->SkeletonName(), "Knight");
  ui->loop->PlayMainCharacterUp();
  EXPECT_EQ(soul->currentStates, AnimationStates::Up);

  // The frame after Destroy lets the removal finish before the screen call; ui must not be used
  // from here on.
  engine::GameObject::Destroy(screenObject);
  data.Engine()->Step();
  game->screens.resetUI();  // a destroyed screen turns the calls into no-ops
}

}  // namespace
