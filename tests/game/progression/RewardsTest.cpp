// The claim meter's offers by needle angle, and the flying reward: its 20 s flight, hiding
// without stopping it, and the tap on either skin that leads to the 1000 gold video.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "game/gameplay/GameManager.h"
#include "game/progression/ActiveReward.h"
#include "game/screens/ScreensFixture.h"

namespace {

using sjtest::ScreensFixture;

// The gold passed in is doubled and then multiplied by 3 inside the top zone or by 2 outside it,
// so 100 gives 600 or 400 and 50 gives 300 or 200. Angles 10, 20 and 340 lie inside the zone. The
// bounds are strict: 0, 35 and 325 themselves get the smaller offer.
TEST(ClaimMeterOffer, TheTopZoneOffersThreeTimesTheDoubledGoldItsEdgesAndZeroTwice) {
  struct Case {
    int gold;
    float angle;
    int offer;
  } cases[] = {{100, 10, 600},  {100, 340, 600}, {100, 0, 400}, {100, 35, 400},
               {100, 325, 400}, {100, 180, 400}, {50, 20, 300}, {50, 90, 200}};
  for (const Case& c : cases)
    EXPECT_EQ(ClaimMeter::OfferFor(c.gold, c.angle), c.offer) << c.gold << " at " << c.angle;
}

class FlyingReward : public ScreensFixture {
 protected:
  // The creature is put together by hand here, with the parts its code needs: the gold strip to
  // pay into, a figure, a gold label and a curve that goes from -1 to 1. Its events are passed to
  // the loop, where the tests read them from sentEvents.
  FlyingReward() {
    engine::GameObject* object = engine::GameObject::Create(ActiveReward::kObjectName);
    reward = object->AddComponent<ActiveReward>();
    reward->upPart = screen.upPart;
    reward->figure = engine::GameObject::Create("Figure", object)->GetHandle();
    reward->goldText = engine::GameObject::Create("Gold", object)->GetHandle();
    reward->moveRightLeftCurve = engine::AnimationCurve::Linear(0, -1, 1, 1);
    reward->sendEvent = [this](const std::string& name) { loop->SendEvent(name); };
  }
  ActiveReward* reward = nullptr;
};

// 5 + 14.5 = 19.5 s leaves the object active, and one more second passes the 20 s end. Hiding
// clears IsVisible but not the flight, so the timer must not depend on visibility.
TEST_F(FlyingReward, TheFlightLastsTwentySecondsEvenWhenHidden) {
  reward->StartMove();
  Run(5);
  reward->SetVisible(false);
  EXPECT_FALSE(reward->IsVisible);
  EXPECT_TRUE(reward->Flying());
  Run(14.5);
  EXPECT_TRUE(reward->GetGameObject()->ActiveSelf());
  Run(1);
  EXPECT_FALSE(reward->GetGameObject()->ActiveSelf());
}

TEST_F(FlyingReward, TheFirstSkinSendsItsEventAtOnceTheSecondAsksAfterItsSplash) {
  // A start of 10 shows that the reward is added to the stored gold: 1010 after the first hit,
  // 2010 after the second.
  engine::Preferences::SetInt("Gold", 10);
  reward->StartMove();
  reward->animationType = 0;
  reward->OnHit();
  EXPECT_EQ(loop->sentEvents, std::vector<std::string>{"ActiveReward"});
  EXPECT_EQ(videoTags.size(), 1u);
  EXPECT_EQ(Gold(), 1010);
  EXPECT_FLOAT_EQ(engine::Preferences::GetFloat("1ChickenFillAmount"), 1.f);
  Run(0.6);  // the reward count-up hides the creature
  EXPECT_FALSE(reward->GetGameObject()->ActiveSelf());

  // The count-up left the object inactive, so it is activated and its flight started again before
  // the second hit.
  reward->GetGameObject()->SetActive(true);
  reward->StartMove();
  reward->animationType = 1;
  reward->OnHit();
  EXPECT_EQ(videoTags.size(), 1u);  // not before the splash
  Run(ActiveReward::kSplashSeconds + 0.1);
  EXPECT_EQ(videoTags.size(), 2u);
  // The count stays at one because the second skin pays without sending the event.
  EXPECT_EQ(loop->sentEvents.size(), 1u);
  EXPECT_EQ(Gold(), 2010);
}

TEST_F(FlyingReward, SeventySecondsOfPlayFromTheThirdLevelArmTheNextFlight) {
  auto* game = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  // The flag is static and outlives a test, so it is cleared here and again at the end.
  GameManager::activeReward = false;
  game->levelNumber = 1;  // the timer runs from level index 2 on
  Run(75);
  EXPECT_FALSE(GameManager::activeReward);
  game->levelNumber = 2;
  // The 75 s spent at index 1 must not count: 69.5 s at index 2 is still too short, and one second
  // more crosses 70.
  Run(69.5);
  EXPECT_FALSE(GameManager::activeReward);
  Run(1);
  EXPECT_TRUE(GameManager::activeReward);
  // The step to the next level activates the creature and starts its flight.
  reward->GetGameObject()->SetActive(true);
  reward->StartMove();
  EXPECT_TRUE(reward->IsVisible);
  Run(ActiveReward::kFlightSeconds + 0.1);
  EXPECT_FALSE(reward->GetGameObject()->ActiveSelf());
  GameManager::activeReward = false;
}

TEST_F(FlyingReward, AFailedVideoPaysNothingAndTheCreatureFliesOn) {
  // The back end now answers with its failure callback during OnHit itself. No gold was stored, so
  // a balance of 0 means nothing was paid.
  videoWatched = false;
  reward->StartMove();
  reward->animationType = 0;
  reward->OnHit();
  Run(1);
  EXPECT_EQ(Gold(), 0);
  EXPECT_TRUE(reward->Flying());
}

}  // namespace
