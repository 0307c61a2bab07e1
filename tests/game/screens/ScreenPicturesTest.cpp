// Pictures of the judging screens for the documentation: the book with its question, the
// verdict (the totals, the soul ready to be judged) and level complete with the claim meter,
// on the shipped data. Written only when SJ_PICTURE_DIR names a folder (scripts/screenshots.sh
// sets it); otherwise the test is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationManager.h"
#include "engine/render/Camera.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Slider.h"
#include "engine/window/ScreenshotCapture.h"
#include "game/gameplay/LevelManager.h"
#include "game/progression/RewardedVideo.h"
#include "game/screens/JudgingCanvasBuilder.h"
#include "game/screens/UIManager.h"
#include "game/screens/UpPart.h"
#include "support/TestEngine.h"

namespace {

TEST(ScreenPictures, BookVerdictAndLevelComplete) {
  const char* dir = std::getenv("SJ_PICTURE_DIR");
  if (!dir || !*dir) GTEST_SKIP() << "SJ_PICTURE_DIR is not set";
  const std::string out(dir);

  sjtest::TestEngine engine;
  engine::Preferences::UseFile(engine.SaveDir().File("preferences.json"));
  engine::Preferences::SetInt("Gold", 1250);
  engine::Application::SetReachabilityOverride(
      engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  engine::localization::LocalizationManager::Reload();
  LevelManager::currentLevelType = LevelType::Main;
  engine->Start();
  auto run = [&](double seconds) { engine->RunSeconds(seconds); };

  engine::GameObject::Create("Main Camera")->AddComponent<engine::render::Camera>();
  auto* levels = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
  ASSERT_TRUE(levels->Faults().empty());
  const std::string entry = *levels->EntryAt(0);
  const Level& level = levels->mainLevels.at(entry);

  // The soul of the first level, where the game puts it: above the tables, under the book.
  engine::GameObject* soul = engine::GameObject::Create("Character1");
  soul->GetTransform().SetLocalPosition({0.f, -430.f});
  auto* skeleton = soul->AddComponent<engine::SkeletonAnimation>();
  ASSERT_TRUE(skeleton->LoadSkeletonData(level.animationSkeleton));
  skeleton->Rebuild();
  skeleton->State().SetAnimation(0, "idle", true);

  JudgingCanvas screen = JudgingCanvasBuilder::Build();
  UIManager& ui = *screen.uiManager;
  auto& loop = static_cast<LocalJudgingLoop&>(*ui.loop);
  ui.mainLevelPlayer = soul->GetHandle();
  ui.SetStartTransforms();
  screen.upPart->SetAngel("Angel", "NotShop");
  screen.upPart->SetLevelNumbers(1, 0);
  screen.upPart->SetPosAngel(0);
  screen.upPart->StartRoutine(screen.upPart->SetGoldWithNextLevel(0));

  // The book with its first question, after the tap.
  ui.ResetUI();
  ui.StartRoutine(ui.TapTextAnimation());
  run(0.4);
  loop.tapBool = true;
  run(0.5);
  ui.SetQuestion(level.questions[0]);
  ui.scrollBar->SetValueWithoutNotify(0.7f);
  run(0.6);
  ASSERT_TRUE(engine::ScreenshotCapture::Capture(out + "/judging-book.png", 540, 960));

  // The verdict: the book down, the totals shown, the soul up for the swipe.
  loop.sinPoint = 34.f;
  loop.favorPoint = 12.f;
  ui.SetLevelEndPoints();
  ui.StartRoutine(ui.BookDownAnimation(false));
  skeleton->State().SetAnimation(0, "up", true);
  run(0.5);
  ASSERT_TRUE(engine::ScreenshotCapture::Capture(out + "/judging-verdict.png", 540, 960));

  // Level complete: the soul sent to hell, the claim meter swinging, the next button shown.
  soul->SetActive(false);
  ui.MovePointToUpPart(false);
  run(1.7);
  ASSERT_TRUE(engine::ScreenshotCapture::Capture(out + "/level-complete.png", 540, 960));
  engine::Application::SetReachabilityOverride(std::nullopt);
}

}  // namespace
