/*
 * Checks how a slider release becomes points of sin or favour, from the fixture's pointer input
 * through the answer slider to the game's totals and the recorded answer events. A value's
 * distance from the middle, doubled and multiplied by the soul's maximum, gives the points: 0.75
 * with a maximum of 10 is 5. The totals keep the fraction, while the shown and reported weight
 * drops it.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/ui/UiFactory.h"
#include "game/gameplay/GameLoopFixture.h"

namespace {

using sjtest::GameLoopFixture;
using AnswerEvent = GameLoopFixture::AnswerEvent;

class AnswerScrollTest : public ::testing::Test, public GameLoopFixture {
 protected:
  // The soul and the order are written before Build, because the level manager loads them as it
  // wakes.
  void Start(int questions, int maxAnswerPoint) {
    WriteSoul("Baker", questions, maxAnswerPoint);
    data.WriteOrder({"Baker"});
    Build();
    game->StartGame();
    Step();
  }
};

TEST_F(AnswerScrollTest, AReleaseTooNearTheMiddleIsIgnoredAndTheQuestionStays) {
  Start(3, 10);
  struct Case {
    float value;
    bool counts;
  };
  // With a maximum of 10 these give 0.8, 0 and 0.8 points, so none reaches one whole point.
  for (const Case& c : {Case{0.54f, false}, Case{0.5f, false}, Case{0.46f, false}}) {
    SCOPED_TRACE(c.value);
    Answer(c.value);
    EXPECT_TRUE(scroll->offSetSlider);
    EXPECT_EQ(game->questionNumber, 0);
    EXPECT_EQ(scroll->scrollNumber, 0);
  }
  EXPECT_EQ(game->sinPoint + game->favorPoint, 0.0f);
  EXPECT_TRUE(answers.empty());
  EXPECT_EQ(shownQuestions.size(), 1u);
  Answer(0.56f);  // 1.2 points of favour, reported as weight 1
  EXPECT_FALSE(scroll->offSetSlider);
  EXPECT_NEAR(game->favorPoint, 1.2f, 1e-5);
  EXPECT_EQ(answers, (std::vector<AnswerEvent>{{0, 0, 1}}));
  EXPECT_EQ(game->questionNumber, 1);
  EXPECT_EQ(scroll->scrollNumber, 1);
  // A release without a slide since the question was shown commits nothing.
  engine::Input::PointerDown(0, {540, 300});
  Step();
  engine::Input::PointerUp(0, {540, 300});
  Step();
  EXPECT_EQ(game->questionNumber, 1);
}

TEST_F(AnswerScrollTest, TheWeightShownChangesByWholePointsWithOneHapticTickEach) {
  Start(3, 10);
  engine::GameObject* canvas = engine::ui::CreateCanvas("Book");
  scroll->sliderPointText =
      engine::ui::CreateText(canvas, "Weight", engine::ui::RectSpec::At({0, 0}, {100, 100}), "",
                             40.0f, engine::Color::White());
  engine::LogCapture log;
  scroll->ValueChangedOnScroll(0.61f);
  EXPECT_EQ(scroll->sliderPointText->text, "2");
  // The count is taken after the first change, so only later ticks are compared: 0.62 is 2.4
  // points and still shows 2, 0.66 is 3.2 and shows 3.
  const size_t ticks = log.Count("vibrator.vibrate");
  scroll->ValueChangedOnScroll(0.62f);
  EXPECT_EQ(log.Count("vibrator.vibrate"), ticks);
  EXPECT_EQ(scroll->sliderPointText->text, "2");
  scroll->ValueChangedOnScroll(0.66f);
  EXPECT_EQ(log.Count("vibrator.vibrate"), ticks + 1);
  EXPECT_EQ(scroll->sliderPointText->text, "3");
  EXPECT_NEAR(scroll->sliderPointText->GetTransform().LocalScale().x, 0.65f, 1e-5);
  scroll->ValueChangedOnScroll(0.5f);  // weight 0: the text hides
  EXPECT_FALSE(scroll->sliderPointText->GetGameObject()->ActiveSelf());
  // Both ends lie equally far from the middle, so the weight carries no sign and reaches the full
  // maximum.
  EXPECT_EQ(AnswerScroll::Weight(1.0f, 10), 10);
  EXPECT_EQ(AnswerScroll::Weight(0.0f, 10), 10);
}

TEST_F(AnswerScrollTest, TheTotalsAreFloatsAndTheLastQuestionEndsTheLevel) {
  Start(2, 3);
  Answer(0.75f);
  Answer(0.75f);
  Step();
  EXPECT_EQ(game->favorPoint, 3.0f);  // 1.5 each, not cut to whole numbers
  EXPECT_EQ(answers, (std::vector<AnswerEvent>{{0, 0, 1}, {0, 1, 1}}));
  EXPECT_EQ(endPoints.size(), 1u);
  EXPECT_TRUE(game->swipeBool);
  EXPECT_EQ(scroll->scrollNumber, 0);
}

TEST_F(AnswerScrollTest, ASoulWithOneQuestionEndsTheLevelOnItsFirstAnswer) {
  Start(1, 10);
  // Below the middle counts as sin: 0.4 away, doubled, times 10 is 8.
  Answer(0.1f);
  Step();
  EXPECT_NEAR(game->sinPoint, 8.0f, 1e-5);
  EXPECT_EQ(endPoints.size(), 1u);
  EXPECT_EQ(shownQuestions.size(), 1u);
  EXPECT_TRUE(game->swipeBool);
}

}  // namespace
