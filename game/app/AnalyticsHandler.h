// Reports the rewarded video's clicks, shows and failures as the game's analytics events
// ("Rewarded_Click", "Rewarded_Show", "Rewarded_Fail", "Rewarded_Show_Fail", to the Firebase
// back end without parameters) while the component is enabled. Main thread.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "framework/utilities/CallbackList.h"

class AnalyticsHandler : public engine::Component {
 public:
  static constexpr const char* kClicked = "Rewarded_Click";
  static constexpr const char* kShown = "Rewarded_Show";
  static constexpr const char* kFailedToLoad = "Rewarded_Fail";
  static constexpr const char* kFailedToShow = "Rewarded_Show_Fail";

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<CorvellaGames::Kitsmith::Utilities::Connection> connections_;
};
