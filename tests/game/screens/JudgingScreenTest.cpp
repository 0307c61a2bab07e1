// Before the verdict: the reset, the tap that raises the book (and the no-connection stop),
// a question's text, term and picture, the points panel and the book's descent.
#include <gtest/gtest.h>

#include "engine/localization/Localize.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/screens/GeneralUtility.h"
#include "game/screens/ScreensFixture.h"

namespace {

using sjtest::ScreensFixture;

class JudgingScreen : public ScreensFixture {
 protected:
  // The book's local height tells its state: -1800 is down below the screen and -190 is raised for
  // reading.
  float BookY() { return ui->book.bookCanvas->GetTransform().LocalPosition().y; }
};

// The prompt belongs to the wait before startGameBool is set. The first tap sets that flag, and
// the second half of the test then goes through the same routine with the flag already on.
TEST_F(JudgingScreen, TheFirstTapOfTheRunRaisesTheBookFromBelowTheScreen) {
  ui->ResetUI();
  EXPECT_FLOAT_EQ(BookY(), -1800.f);
  EXPECT_FALSE(Active(ui->pointsPanel.Get()));
  ui->StartRoutine(ui->TapTextAnimation());
  Run(0.5);
  EXPECT_TRUE(Active(ui->tapToJudgeText));  // pulsing until the tap
  EXPECT_FLOAT_EQ(BookY(), -1800.f);
  loop->tapBool = true;
  Run(0.5);
  EXPECT_FALSE(Active(ui->tapToJudgeText));
  EXPECT_TRUE(loop->startGameBool);
  EXPECT_FLOAT_EQ(BookY(), -190.f);
  EXPECT_FALSE(Active(ui->dailyTaskButton));

  // Later levels wait for the tap without the prompt.
  ui->ResetUI();
  // With the flag cleared the second wait begins untapped, so the missing prompt is checked while
  // the routine is really waiting.
  loop->tapBool = false;
  ui->StartRoutine(ui->TapTextAnimation());
  Run(0.2);
  EXPECT_FALSE(Active(ui->tapToJudgeText));
  loop->tapBool = true;
  Run(0.5);
  EXPECT_FLOAT_EQ(BookY(), -190.f);
}

TEST_F(JudgingScreen, OfflineTheNoConnectionViewShowsAndTheBookWaitsForARetry) {
  ui->ResetUI();
  // The fixture set the device online, so this replaces its override; the fixture's destructor
  // clears it after the test.
  engine::Application::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
  ui->StartCoroutineBookUpAnimation();
  Run(0.5);
  EXPECT_TRUE(Active(ui->NoConnectionView.Get()));
  EXPECT_FLOAT_EQ(BookY(), -1800.f);
  EXPECT_FALSE(CustomUtility::GeneralUtility::CheckInternetConnection());

  // The button is found by its path under the view, so renaming Card or RetryButton in the builder
  // breaks this lookup.
  auto* retry =
      ui->NoConnectionView->FindChild("Card/RetryButton")->GetComponent<engine::ui::Button>();
  retry->Click();  // still offline: nothing moves
  Run(0.5);
  EXPECT_TRUE(Active(ui->NoConnectionView.Get()));
  engine::Application::SetReachabilityOverride(
      engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  // The same button now finds a network, hides the view and lets the book rise without a new call
  // to the start method.
  retry->Click();
  Run(0.5);
  EXPECT_FALSE(Active(ui->NoConnectionView.Get()));
  EXPECT_FLOAT_EQ(BookY(), -190.f);
}

TEST_F(JudgingScreen, AQuestionShowsItsTermItsPictureAndPutsTheSliderInTheMiddle) {
  ui->ResetUI();
  // Moving the slider off centre first proves that SetQuestion puts it back to 0.5.
  ui->scrollBar->SetValue(0.9f);
  loop->questionNumber = 0;
  ui->SetQuestion(levels->mainLevels.at("Baker").questions[0]);
  EXPECT_EQ(ui->book.bookText->text, "Sold stale bread.");  // the term's translation
  // The term is the soul's name, a small q and the question number counted from 1, so index 0
  // gives Bakerq1. The picture label follows the same count with _Q1.
  EXPECT_EQ(
      ui->book.bookText->GetGameObject()->GetComponent<engine::localization::Localize>()->Term(),
      "Bakerq1");
  EXPECT_EQ(ui->book.bookImage->label, "Baker_Q1");
  EXPECT_FLOAT_EQ(ui->scrollBar->Value(), 0.5f);
  loop->questionNumber = 1;  // a term the table lacks keeps the record's text
  ui->SetQuestion(levels->mainLevels.at("Baker").questions[1]);
  EXPECT_EQ(ui->book.bookText->text, "Deed 2");
  EXPECT_EQ(ui->book.bookImage->label, "Baker_Q2");
}

// Totals are cut to whole numbers, not rounded: 12.9 shows as 12 and 3.2 as 3. When the book is
// down, the routine sets swipeBool and asks the loop once to bring the character up.
TEST_F(JudgingScreen, TheEndOfTheQuestionsShowsWholeTotalsAndTheBookGoesDownForTheSwipe) {
  loop->sinPoint = 12.9f;
  loop->favorPoint = 3.2f;
  ui->SetLevelEndPoints();
  EXPECT_EQ(ui->points[0]->text, "12");
  EXPECT_EQ(ui->points[1]->text, "3");
  EXPECT_TRUE(Active(ui->pointsPanel.Get()));
  ui->StartRoutine(ui->BookDownAnimation(false));
  Run(0.4);
  EXPECT_FLOAT_EQ(BookY(), -1800.f);
  EXPECT_TRUE(loop->swipeBool);
  EXPECT_EQ(loop->characterUpCalls, 1);
}

// A press on either button would otherwise be taken as the tap that starts the level, so both
// click handlers clear tapBool before the waiting routine can read it.
TEST_F(JudgingScreen, TheDailyTaskAndShopButtonsDoNotCountAsTheTap) {
  loop->tapBool = true;
  ui->dailyTaskButton->Click();
  EXPECT_FALSE(loop->tapBool);
  loop->tapBool = true;
  ui->shopButton->Click();
  EXPECT_FALSE(loop->tapBool);
}

}  // namespace
