// The verdict gold and the level-complete sequence: the claim path with its rewarded video, the
// plain reward, the rank-up levels, the completion text, the events, the step to the next level
// and the mini-level icon's fill.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/core/Adlumen.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/ScreensFixture.h"

namespace {

using sjtest::ScreensFixture;

class LevelComplete : public ScreensFixture {
 protected:
  // A main level judged: the totals, the verdict, and the sequence up to its buttons.
  void Judge(long long levelNumber, float sin, float favour, bool heaven) {
    // The order matters: the level and totals are set first, because the verdict reads them, and
    // the reset comes before the verdict so that the sequence starts from a clean panel. Level
    // numbers count from 0, so index 0 is shown to the player as level 1.
    loop->levelNumber = levelNumber;
    loop->sinPoint = sin;
    loop->favorPoint = favour;
    ui->ResetUI();
    ui->MovePointToUpPart(heaven);
  }
  ClaimMeter& Meter() { return *screen.claimMeter; }
};

// The totals are compared after their fractions are dropped, so 20.7 against 20.2 is 20 against
// 20, a tie that pays 100 for either verdict. With sin 30 and favour 10, hell follows the larger
// total and earns 100, while heaven earns 50.
TEST_F(LevelComplete, TheVerdictThatFollowsTheLargerWholeTotalEarns100TheOther50ATie100) {
  struct Case {
    float sin, favour;
    int heaven, hell;
  } cases[] = {{30, 10, 50, 100}, {10, 30, 100, 50}, {20.7f, 20.2f, 100, 100}, {0, 0, 100, 100}};
  for (const Case& c : cases) {
    loop->sinPoint = c.sin;
    loop->favorPoint = c.favour;
    EXPECT_EQ(ui->CalculatePoint(true), c.heaven) << c.sin << " / " << c.favour;
    EXPECT_EQ(ui->CalculatePoint(false), c.hell) << c.sin << " / " << c.favour;
  }
}

TEST_F(LevelComplete, AWatchedClaimPaysTheOfferShownTimesTheMultiplierAndMovesOnOnce) {
  Judge(0, 30, 10, /*heaven=*/false);  // hell follows the larger total: 100
  EXPECT_EQ(ui->addGold, 100);
  Run(0.2);
  ASSERT_TRUE(Active(ui->levelCompletePanel));
  EXPECT_EQ(ui->levelCompletedText->text, "Level 1 Completed");
  // The verdict gold of 100 is offered as 400 or 600, depending on where the needle stands in this
  // frame, so the test accepts both.
  const int offered = Meter().Offered();
  EXPECT_TRUE(offered == 400 || offered == 600) << offered;
  EXPECT_EQ(Meter().goldText->text, std::to_string(offered));
  ASSERT_TRUE(Meter().claimButton->IsInteractable());

  Meter().claimButton->Click();
  // The test's back end answers inside Click, so the claim flag, the stored fill amount and the
  // two locked buttons can be checked without running a frame.
  EXPECT_EQ(videoTags, std::vector<std::string>{ClaimMeter::kVideoTag});
  EXPECT_TRUE(ClaimMeter::takeClaim);
  EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("1ClaimFillAmount"), 1.f);
  EXPECT_FALSE(Meter().claimButton->IsInteractable());
  EXPECT_FALSE(ui->nextLevelButton->IsInteractable());
  Run(1.0 / 60);  // the meter pays on its next frame
  const int paid = Gold();
  // The payment is compared with both possible offers and not with the one read earlier, since the
  // needle may have moved between the two frames.
  EXPECT_TRUE(paid == 400 || paid == 600) << paid;
  EXPECT_EQ(loop->nextLevelCalls, 0);
  // The strip's count-up ends before the loop is asked for the next level, so by now the shown
  // gold must match the stored gold and the panel must be closed.
  Run(2.2);  // the count-up (1 s), then the step to the next level 1 s later
  EXPECT_EQ(screen.upPart->GoldShown(), std::to_string(paid));
  EXPECT_EQ(loop->nextLevelCalls, 1);
  EXPECT_FALSE(Active(ui->levelCompletePanel));
  EXPECT_GT(screen.upPart->CoinsMade(), 0);
}

// The plain reward does not come from the verdict gold: the verdict here is worth 50, yet 200 is
// paid. Pressing the button also stops the needle and locks the claim button, so the two rewards
// cannot both be taken.
TEST_F(LevelComplete, NoThanksPaysThePlainTwoHundredWhateverTheVerdict) {
  Judge(0, 30, 10, /*heaven=*/true);  // against the larger total: 50
  EXPECT_EQ(ui->addGold, 50);
  Run(0.1);
  EXPECT_FALSE(Active(ui->nextLevelButton));  // shown after 1.5 s
  Run(1.5);
  ASSERT_TRUE(Active(ui->nextLevelButton));
  ui->nextLevelButton->Click();
  EXPECT_EQ(Gold(), 200);
  EXPECT_FALSE(ui->claimCoroutine.IsRunning());
  EXPECT_FALSE(Meter().claimButton->IsInteractable());
  Run(2.2);
  EXPECT_EQ(loop->nextLevelCalls, 1);
  EXPECT_EQ(screen.upPart->GoldShown(), "200");
  EXPECT_TRUE(videoTags.empty());
}

TEST_F(LevelComplete, AFailedClaimVideoGivesBothButtonsBackAndPaysNothing) {
  videoWatched = false;
  Judge(0, 10, 30, /*heaven=*/true);
  // 1.6 s is past the 1.5 s delay of the next button, so both buttons are on screen when the video
  // fails.
  Run(1.6);
  Meter().claimButton->Click();
  EXPECT_FALSE(ClaimMeter::takeClaim);
  EXPECT_TRUE(Meter().claimButton->IsInteractable());
  EXPECT_TRUE(ui->nextLevelButton->IsInteractable());
  Run(1.0);
  EXPECT_EQ(Gold(), 0);
  EXPECT_TRUE(ui->claimCoroutine.IsRunning());  // the needle keeps swinging
  EXPECT_EQ(loop->nextLevelCalls, 0);
}

TEST_F(LevelComplete, WithoutAReadyAdModuleTheClaimIsRefusedInALaterFrameAndTheButtonsReturn) {
  // An empty back end replaces the fixture's own, and the claim then goes to the ad facade.
  // ResetForTests puts that facade back to its unstarted state, whatever an earlier test did with
  // it.
  RewardedVideo::SetBackend({});  // the ad facade itself, not started in this test
  CorvellaGames::AdlumenModule::Adlumen::ResetForTests();
  Judge(0, 30, 10, false);
  Run(1.6);
  Meter().claimButton->Click();
  // The refusal does not arrive within the click, so the buttons are still locked here and come
  // back during the frames that follow.
  EXPECT_FALSE(Meter().claimButton->IsInteractable());
  Run(0.1);
  EXPECT_FALSE(ClaimMeter::takeClaim);
  EXPECT_TRUE(Meter().claimButton->IsInteractable());
  EXPECT_TRUE(ui->nextLevelButton->IsInteractable());
  EXPECT_EQ(Gold(), 0);
}

TEST_F(LevelComplete, TheRankUpLevelsShowTheRankUpPopUpInsteadOfTheClaimMeter) {
  // Indexes 2 and 7 are rank-up levels and 3 is an ordinary one between them, so the test sees the
  // sequence switch to the claim meter and back.
  for (long long level : {2LL, 3LL, 7LL}) {
    const bool rankUp = level == 2 || level == 7;
    ui->angelRankUp->SetActive(false);
    Judge(level, 10, 30, true);
    Run(0.1);
    EXPECT_EQ(ui->AngelRankUpCheck(), rankUp) << level;
    EXPECT_EQ(Active(ui->angelRankUp.Get()), rankUp) << level;
    EXPECT_EQ(Active(ui->levelCompletePanel), !rankUp) << level;
    EXPECT_EQ(ui->claimCoroutine.IsRunning(), !rankUp) << level;
    // The needle's routine and the panel are cleared by hand, so that the next round's checks see
    // what its own verdict started and not leftovers from this one.
    ui->StopRoutine(ui->claimCoroutine);
    ui->levelCompletePanel->GetGameObject()->SetActive(false);
  }
  // The pop-up's button leads on without paying.
  ui->ResetUI();
  // The button is used without a verdict before it, so the step to the next level must work from
  // the pop-up alone; the gold stays at 0.
  auto* next = ui->angelRankUp->FindChild("ContinueButton")->GetComponent<engine::ui::Button>();
  ui->angelRankUp->SetActive(true);
  next->Click();
  EXPECT_FALSE(Active(ui->angelRankUp.Get()));
  Run(1.1);
  EXPECT_EQ(loop->nextLevelCalls, 1);
  EXPECT_EQ(Gold(), 0);
}

// Several paths lead to the next level, and skipping one would follow if each counted. The first
// request closes the way until ResetUI opens it again, which is why the later press after a reset
// raises the count to 2.
TEST_F(LevelComplete, TheLevelIsLeftOnceHoweverOftenTheNextStepIsAskedFor) {
  Judge(0, 30, 10, false);
  Run(1.6);
  // The count-up after the plain reward, a second press and the rank-up path all ask for it.
  ui->NoThanks();
  ui->NextLevelButton();
  ui->NextLevelButton();
  Run(2.5);
  EXPECT_EQ(loop->nextLevelCalls, 1);
  // The next level's reset opens the way again.
  ui->ResetUI();
  ui->NextLevelButton();
  Run(1.2);
  EXPECT_EQ(loop->nextLevelCalls, 2);
}

TEST_F(LevelComplete, AMiniLevelResetShowsOnlyItsPanelAndTheMainResetLeavesTheCardsAlone) {
  // With the seven panels switched on, the main reset has to turn off five of them and leave
  // MainLevel and ActionJudge as they are.
  for (auto& panel : ui->levelPanels) panel->SetActive(true);
  ui->ResetUI();
  EXPECT_TRUE(ui->levelPanels[int(LevelPanels::MainLevel)]->ActiveSelf());
  EXPECT_TRUE(ui->levelPanels[int(LevelPanels::ActionJudge)]->ActiveSelf());
  for (LevelPanels p : {LevelPanels::CharacterVS, LevelPanels::QuickJudge, LevelPanels::Query,
                        LevelPanels::LieDetector, LevelPanels::SoulBond})
    EXPECT_FALSE(ui->levelPanels[int(p)]->ActiveSelf()) << int(p);
  // The progress is a fraction from 0 to 1 and its text puts the percent sign first, so 0.4
  // becomes %40.
  levels->miniLevelProperties.miniLevelLockProgress = 0.4f;
  ui->ResetUIMiniLevel(LevelType::QuickJudge);
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(ui->levelPanels[i]->ActiveSelf(), i == int(LevelPanels::QuickJudge)) << i;
  EXPECT_EQ(ui->miniLevelProgress.progressText->text, "%40");
  EXPECT_TRUE(Active(ui->pointsPanel.Get()));
  // The points panel itself stays on in a mini level; its row of totals is what gets hidden.
  EXPECT_FALSE(ui->pointsRow->ActiveSelf());
}

TEST_F(LevelComplete, AMiniLevelsMeterStartsFromOneHundredASecondAfterItsSuccess) {
  // The level type is static, and the fixture's constructor sets it back to Main for the next
  // test. Index 3 is neither a rank-up level nor a fifth level, so LevelComplete is the one event
  // expected.
  LevelManager::currentLevelType = LevelType::Query;
  loop->levelNumber = 3;
  ui->ResetUIMiniLevel(LevelType::Query);
  ui->SuccesGame();
  // The panel waits one second: at 0.5 s it is still closed, and at 1.2 s it is open.
  Run(0.5);
  EXPECT_FALSE(Active(ui->levelCompletePanel));
  Run(0.7);
  EXPECT_EQ(loop->sentEvents, std::vector<std::string>{"LevelComplete"});
  EXPECT_FALSE(ui->levelPanels[int(LevelPanels::Query)]->ActiveSelf());
  ASSERT_TRUE(Active(ui->levelCompletePanel));
  EXPECT_TRUE(Meter().Offered() == 400 || Meter().Offered() == 600) << Meter().Offered();
}

TEST_F(LevelComplete, EveryFifthLevelSendsSpecialComplete) {
  // The rule uses the number the player sees, index + 1: indexes 4, 9 and 14 are levels 5, 10 and
  // 15 and send the event, while 3 and 5 are levels 4 and 6 and do not.
  for (long long level : {3LL, 4LL, 5LL, 9LL, 14LL}) {
    loop->sentEvents.clear();
    loop->levelNumber = level;
    ui->SuccesGame();
    const bool sent = std::count(loop->sentEvents.begin(), loop->sentEvents.end(),
                                 std::string("SpecialComplete")) == 1;
    EXPECT_EQ(sent, (level + 1) % 5 == 0) << level;
    // SuccesGame leaves a delayed completion waiting, so it is stopped before the next level
    // number is tried.
    ui->StopAllRoutines();
  }
}

TEST_F(LevelComplete, TheCompletionTextCarriesTheLevelNumber) {
  // The fixture's table already holds the text for level 1, so index 0 alone would prove little; 6
  // and 40 must show 7 and 41.
  for (long long level : {0LL, 6LL, 40LL}) {
    loop->levelNumber = level;
    ui->SetLevelCompletePanel();
    EXPECT_EQ(ui->levelCompletedText->text, "Level " + std::to_string(level + 1) + " Completed");
  }
}

TEST_F(LevelComplete, AThirdOfTheBarThreeTimesFillsItAndTheNextStepEmptiesIt) {
  MiniLevelsProperties& mini = levels->miniLevelProperties;
  mini.progressAdd = (100.f / (4 - 1)) / 100.f;  // the icon's step for a kind three levels away
  // 100 / 3 / 100 is about 0.333 a call, so three calls reach the full bar. The check after the
  // loop wants exactly 1, without a rounding remainder.
  for (int i = 0; i < 3; ++i) ui->CheckMiniLevelIconProgress();
  EXPECT_EQ(mini.miniLevelLockProgress, 1.f);

  Judge(0, 30, 10, false);
  Run(1.2);                                    // the icon fills over 1 s, then the full-bar effect
  EXPECT_EQ(mini.miniLevelLockProgress, 1.f);  // clamped: it does not pass the full bar
  EXPECT_EQ(ui->miniLevelProgress.fillImage->FillAmount(), 1.f);
  EXPECT_EQ(ui->miniLevelProgress.progressText->text, "%100");
  EXPECT_TRUE(Active(ui->miniLevelProgress.particle.Get()));
  ui->NextLevelButton();
  Run(1.2);
  EXPECT_EQ(mini.miniLevelLockProgress, 0.f);
  EXPECT_EQ(ui->miniLevelProgress.fillImage->FillAmount(), 0.f);
  // The key is checked first and the read uses -1 as its default, so a stored 0 cannot be confused
  // with a value that was not saved.
  EXPECT_TRUE(engine::Preferences::HasKey("MiniLevelLockProgress"));
  EXPECT_EQ(engine::Preferences::GetFloat("MiniLevelLockProgress", -1.f), 0.f);
}

}  // namespace
