/*
 * Checks which analytics sends follow from the rewarded video's events while AnalyticsHandler is
 * enabled, disabled and enabled again. The real senders are replaced by two functions that record
 * Firebase names and count Adjust sends, and the ad events are raised by hand. The ad module and
 * the senders are shared by the whole process, so the test resets both when it ends.
 */
#include "game/app/AnalyticsHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/core/Adlumen.h"
#include "ads/core/FacadeFullScreenAds.h"
#include "engine/core/GameObject.h"
#include "game/app/GameAnalytics.h"
#include "support/TestEngine.h"

namespace {

using CorvellaGames::AdlumenModule::Adlumen;

// Each of the rewarded video's four events sends its own Firebase event, without parameters,
// only while the handler is enabled; Adjust hears none of them.
TEST(AnalyticsHandlerTest, RewardedVideoEventsAreSentOnlyWhileEnabled) {
  sjtest::TestEngine engine;
  engine->Start();
  Adlumen::ResetForTests();
  std::vector<std::string> firebase;
  int withParameters = 0, adjust = 0;
  GameAnalytics::SetSendersForTests(
      [&](const std::string& name, const std::optional<GameAnalytics::Parameters>& p) {
        firebase.push_back(name);
        withParameters += p.has_value();
      },
      [&](const std::string&, const std::optional<GameAnalytics::Parameters>&) { ++adjust; });
  auto raiseAll = [] {
    auto& rewarded = Adlumen::RewardedVideo();
    rewarded.Clicked().Raise();
    rewarded.Shown().Raise(nullptr);
    rewarded.FailedToLoad().Raise();
    rewarded.FailedToShow().Raise();
  };
  auto* handler = engine::GameObject::Create("AnalyticsHandler")->AddComponent<AnalyticsHandler>();
  engine->Step();
  raiseAll();
  EXPECT_EQ(firebase, (std::vector<std::string>{"Rewarded_Click", "Rewarded_Show", "Rewarded_Fail",
                                                "Rewarded_Show_Fail"}));
  handler->SetEnabled(false);
  raiseAll();
  EXPECT_EQ(firebase.size(), 4u) << "nothing while disabled";
  handler->SetEnabled(true);
  raiseAll();
  // The second round adds four names to the first four. A handler that listened twice after being
  // enabled again would bring the total to 12.
  EXPECT_EQ(firebase.size(), 8u) << "one send per event again, not two";
  EXPECT_EQ(withParameters, 0);
  EXPECT_EQ(adjust, 0);
  // The recording functions hold references to this test's local variables, so they must be
  // removed before it returns.
  GameAnalytics::SetSendersForTests({}, {});
  Adlumen::ResetForTests();
}

}  // namespace
