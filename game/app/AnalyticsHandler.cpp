/*
 * Turns four signals of the rewarded video into analytics events, holding one connection per
 * signal from OnEnable until OnDisable.
 */
#include "game/app/AnalyticsHandler.h"

#include "ads/core/Adlumen.h"
#include "ads/core/FacadeFullScreenAds.h"
#include "engine/MainThread.h"
#include "game/app/GameAnalytics.h"

void AnalyticsHandler::OnEnable() {
  SJ_MAIN_THREAD_ONLY("AnalyticsHandler::OnEnable");
  auto& rewarded = CorvellaGames::AdlumenModule::Adlumen::RewardedVideo();
  connections_.push_back(rewarded.Clicked().Add([] { GameAnalytics::SendFirebase(kClicked); }));
  // The ad's details arrive with this signal but are not sent.
  connections_.push_back(rewarded.Shown().Add(
      [](CorvellaGames::AdlumenModule::AdDTOPtr) { GameAnalytics::SendFirebase(kShown); }));
  connections_.push_back(
      rewarded.FailedToLoad().Add([] { GameAnalytics::SendFirebase(kFailedToLoad); }));
  connections_.push_back(
      rewarded.FailedToShow().Add([] { GameAnalytics::SendFirebase(kFailedToShow); }));
}

void AnalyticsHandler::OnDisable() {
  // Without disconnecting, a second OnEnable would add four more connections and each event would
  // be sent twice.
  for (auto& connection : connections_) connection.Disconnect();
  connections_.clear();
}
