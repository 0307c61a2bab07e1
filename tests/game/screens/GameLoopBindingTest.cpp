// The judging screens bound to the game loop: the loop's calls reach the screens, and the
// screens read the level state from GameManager and write back what the verdict decided.
#include <gtest/gtest.h>

#include "game/gameplay/GameManager.h"
#include "game/gameplay/ScreensLink.h"
#include "game/screens/ScreensFixture.h"

namespace {

using sjtest::ScreensFixture;

class GameLoopBinding : public ScreensFixture {
 protected:
  GameLoopBinding() {
    game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    ScreensLink::Link(*game, *screen.uiManager, screen.upPart);
  }
  GameManager* game = nullptr;
};

TEST_F(GameLoopBinding, TheVerdictStepReadsTheLoopsTotalsAndRecordsTheLargerOne) {
  EXPECT_EQ(game->uiManager.Get(), ui);
  game->levelNumber = 2;  // a rank-up level
  game->sinPoint = 30.5f;
  game->favorPoint = 10.f;
  game->clickSFX = true;
  JudgingScreens::Call(game->screens.movePointToUpPart, false);
  EXPECT_EQ(ui->addGold, 100);
  EXPECT_EQ(game->currentStates, CharacterStates::Hell);
  EXPECT_FALSE(game->clickSFX);
  Run(0.1);
  EXPECT_TRUE(Active(ui->angelRankUp.Get()));
}

TEST_F(GameLoopBinding, TheLoopsStartCallsShowTheStoredGoldAndTheStrip) {
  engine::Preferences::SetInt("Gold", 450);
  game->levelNumber = 7;
  JudgingScreens::Call(game->screens.setLevelNumbers, 6);
  JudgingScreens::Call(game->screens.setPosAngel, 2);
  JudgingScreens::Call(game->screens.setGoldWithNextLevel, 0);
  Run(1.1);
  EXPECT_EQ(screen.upPart->GoldShown(), "450");
  EXPECT_EQ(screen.upPart->levelNumbers[0]->text, "6");
  EXPECT_EQ(Gold(), 450);
  // The tap that opens the book is the loop's.
  ui->ResetUI();
  game->startGameBool = true;
  JudgingScreens::Call(game->screens.tapTextAnimation);
  Run(0.2);
  game->tapBool = true;
  Run(0.5);
  EXPECT_FLOAT_EQ(ui->book.bookCanvas->GetTransform().LocalPosition().y, -190.f);
}

}  // namespace
