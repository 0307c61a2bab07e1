// The judging screen built by its builder over a small level data set (two souls), with a
// LocalJudgingLoop for the level state, the device online, a rewarded-video back end the test
// answers and preferences in the test's own folder. Deterministic 1/60 s frames.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/app/Application.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/gameplay/LevelDataFixture.h"
#include "game/gameplay/LevelManager.h"
#include "game/progression/ClaimMeter.h"
#include "game/progression/RewardedVideo.h"
#include "game/screens/JudgingCanvasBuilder.h"
#include "game/screens/UIManager.h"
#include "game/screens/UpPart.h"

namespace sjtest {

// Base for the tests of the judging screens. Tests set the level state on loop, call ui or click
// its buttons, move time on with Run and then read the objects, the stored gold and videoTags.
class ScreensFixture : public ::testing::Test {
 protected:
  ScreensFixture() {
    // The level and language files must be on disk before Reload and CreateLevelManager read them,
    // and the preferences must point at this test's folder before the screen is built.
    data.WriteSoul("Baker");
    data.WriteSoul("Knight", 4);
    data.WriteOrder({"Baker", "Knight"});
    data.Write("Localization/en.json",
               R"({"code": "en", "name": "English", "terms": {"lcomp": "Level 1 Completed",
                   "Bakerq1": "Sold stale bread.", "claim": "Claim", "nothanks": "No thanks"}})");
    engine::localization::LocalizationManager::Reload();
    engine::Preferences::UseFile(data.Engine().SaveDir().File("preferences.json"));
    engine::Application::SetReachabilityOverride(
        engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // These two are static and would carry over from an earlier test.
    ClaimMeter::takeClaim = false;
    LevelManager::currentLevelType = LevelType::Main;
    // The answer comes before the request returns, so its effects are visible right after a click.
    // videoWatched is read at that moment, which lets a test change it after construction. The tag
    // is recorded for failed videos too.
    RewardedVideo::SetBackend(
        [this](std::function<void()> ok, std::function<void()> fail, const std::string& tag) {
          videoTags.push_back(tag);
          (videoWatched ? ok : fail)();
        });
    data.Engine()->Start();
    levels = data.CreateLevelManager();
    screen = JudgingCanvasBuilder::Build();
    ui = screen.uiManager;
    // The cast is unchecked and relies on the builder giving the screen a LocalJudgingLoop.
    loop = static_cast<LocalJudgingLoop*>(ui->loop.get());
  }
  ~ScreensFixture() override {
    // The back end captured this fixture, so it must be removed before the fixture goes away; the
    // network override is global as well.
    RewardedVideo::SetBackend({});
    engine::Application::SetReachabilityOverride(std::nullopt);
  }

  void Run(double seconds) { data.Engine()->RunSeconds(seconds); }
  // A null object counts as not active, and an inactive parent makes its children inactive here.
  static bool Active(engine::GameObject* o) { return o && o->ActiveInHierarchy(); }
  template <class C>
  static bool Active(const engine::Handle<C>& c) {
    return c && c->GetGameObject()->ActiveInHierarchy();
  }
  static int Gold() { return engine::Preferences::GetInt("Gold", 0); }

  // Declared first, so the engine inside it is built before the other members and destroyed after
  // them. The raw pointers below do not own what they point to.
  LevelDataFixture data;
  LevelManager* levels = nullptr;
  JudgingCanvas screen;
  UIManager* ui = nullptr;
  LocalJudgingLoop* loop = nullptr;
  bool videoWatched = true;
  std::vector<std::string> videoTags;
};

}  // namespace sjtest
