// The gold wallet and the top bar: count-ups (gain, spending, the start's zero, overlapping
// ones), the stored "Gold", the level strip and its fifth head.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/ScreensFixture.h"

namespace {

using sjtest::ScreensFixture;

// Bar() follows screen.upPart again on each call instead of keeping a reference.
class UpPartTest : public ScreensFixture {
 protected:
  UpPart& Bar() { return *screen.upPart; }
};

// Each case starts from a stored 1000: +200 gives 1200, -500 gives 500 and 0 leaves 1000. Nothing
// runs between StartRoutine and the first checks, so the balance has to be stored before
// StartRoutine returns, while the label still reads 1000.
TEST_F(UpPartTest, ACountUpStoresTheTotalAtOnceAndLeavesTheLevelOnlyAfterAGain) {
  struct Case {
    int add;
    int total;
    bool coins;
    int levelsLeft;
  } cases[] = {{200, 1200, true, 1}, {-500, 500, false, 0}, {0, 1000, false, 0}};
  for (const Case& c : cases) {
    engine::Preferences::SetInt("Gold", 1000);
    ui->ResetUI();
    // The call counter is cleared and the coin count noted for each case, so only what this case
    // adds is judged.
    loop->nextLevelCalls = 0;
    const int coinsBefore = Bar().CoinsMade();
    Bar().StartRoutine(Bar().SetGoldWithNextLevel(c.add));
    EXPECT_EQ(Gold(), c.total) << c.add;  // before any animation
    EXPECT_EQ(Bar().GoldShown(), "1000") << c.add;
    Run(0.5);
    // Adding 0 leaves the label at 1000 throughout, so a change halfway is expected only for the
    // other two cases.
    if (c.add != 0) EXPECT_NE(Bar().GoldShown(), "1000") << c.add;
    Run(2.2);
    EXPECT_EQ(Bar().GoldShown(), std::to_string(c.total)) << c.add;
    EXPECT_EQ(Bar().CoinsMade() > coinsBefore, c.coins) << c.add;
    EXPECT_EQ(loop->nextLevelCalls, c.levelsLeft) << c.add;
  }
}

TEST_F(UpPartTest, OverlappingCountUpsEndOnTheWholeBalance) {
  engine::Preferences::SetInt("Gold", 1000);
  Bar().StartRoutine(Bar().SetGoldWithNextLevel(200));  // 1 s
  Run(0.2);
  // This one starts 0.2 s into the first and ends at about 0.7 s, the first at about 1 s. The one
  // that ends last must not leave its own target of 1200 on the label: 1000 + 200 + 1000 is 2200.
  Bar().StartRoutine(Bar().SetGoldForActiveReward(1000, {0, 0}, nullptr));  // 0.5 s, ends first
  Run(1.5);
  EXPECT_EQ(Gold(), 2200);
  EXPECT_EQ(Bar().GoldShown(), "2200");
}

TEST_F(UpPartTest, NotEnoughGoldTintsAndPulsesTheCounterThenRestoresIt) {
  // The tint and the pulse act on the label's parent, so both are read there.
  engine::GameObject* background = Bar().goldNumber->GetGameObject()->Parent();
  auto* image = background->GetComponent<engine::ui::Image>();
  // The curve rises from 1 at 0 s to 1.5 at 1 s, so half a second in the scale is near 1.25. After
  // 1.1 s the curve is over, and colour and scale must be back.
  Bar().StartRoutine(
      Bar().SetNotEnoughGold(engine::Color::Red(), engine::AnimationCurve::Linear(0, 1, 1, 1.5f)));
  Run(0.5);
  EXPECT_EQ(image->color, engine::Color::Red());
  EXPECT_NEAR(background->GetTransform().LocalScale().x, 1.25f, 0.02f);
  Run(0.6);
  EXPECT_EQ(image->color, engine::Color::White());
  EXPECT_FLOAT_EQ(background->GetTransform().LocalScale().x, 1.f);
}

TEST_F(UpPartTest, ThePlainAddShowsTheNewTotalAtOnce) {
  engine::Preferences::SetInt("Gold", 70);
  // No time is run afterwards, so the label has to change within the call itself.
  Bar().SetGold(30);
  EXPECT_EQ(Gold(), 100);
  EXPECT_EQ(Bar().GoldShown(), "100");
}

TEST_F(UpPartTest, TheStripShowsTheGroupAndTheHeadOfItsFifthLevel) {
  data.WriteOrder({"Baker", "Knight", "Baker", "Knight", "KnightSpecial", "Baker", "Knight",
                   "Baker", "Knight", "BakerSpecial"});
  levels->LoadLevelOrder();
  Bar().SetLevelNumbers(6, 7);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Bar().levelNumbers[i]->text, std::to_string(6 + i));
  EXPECT_EQ(Bar().fifthLevelHeadName, "Baker");  // entry 9 without "Special"
  EXPECT_FALSE(Bar().questionMark->GetGameObject()->ActiveSelf());
  // 7 % 5 is 2, which must fill half of the strip.
  Bar().SetPosAngel(7 % 5);
  EXPECT_FLOAT_EQ(Bar().levelFillBar->FillAmount(), 0.5f);

  Bar().SetLevelNumbers(21, 20);
  EXPECT_EQ(Bar().fifthLevelHeadName, "Knight");  // entry 24 of 10 is entry 4
  EXPECT_EQ(Bar().fifthLevelHead->color, engine::Color(0, 0, 0, 1));
  EXPECT_TRUE(Bar().questionMark->GetGameObject()->ActiveSelf());
}

TEST_F(UpPartTest, EquippingStoresTheAngelAndShowsTheSpriteOnlyForCommonAndRare) {
  Bar().SetAngel("Cupid", "Common");
  EXPECT_EQ(engine::Preferences::GetString("Character"), "Cupid");
  EXPECT_EQ(engine::Preferences::GetString("CharacterCategory"), "Common");
  EXPECT_TRUE(Bar().angelImage->GetGameObject()->ActiveSelf());
  EXPECT_FALSE(Bar().angelAnimation->ActiveSelf());
  // The second call starts from the state the first one left, so it also shows that the sprite is
  // switched off again.
  Bar().SetAngel("Seraph", "NotShop");  // a rank-up angel
  EXPECT_FALSE(Bar().angelImage->GetGameObject()->ActiveSelf());
  EXPECT_TRUE(Bar().angelAnimation->ActiveSelf());
  EXPECT_EQ(engine::Preferences::GetString("Character"), "Seraph");
}

}  // namespace
