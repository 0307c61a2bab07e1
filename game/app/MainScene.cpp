// The main scene's builder: the judging screens, the judging stand (the game loop, the level
// data and the soul), the flying reward, the loading screen with its controller, the focus rule
// and the rewarded video's analytics.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/app/AnalyticsHandler.h"
#include "game/app/AppScenes.h"
#include "game/app/FocusManager.h"
#include "game/app/LoadingController.h"
#include "game/gameplay/JudgingStandBuilder.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/ScreensLink.h"
#include "game/progression/ActiveReward.h"
#include "game/progression/ActiveRewardBuilder.h"
#include "game/screens/JudgingCanvasBuilder.h"
#include "game/screens/UIManager.h"

namespace AppScenes {

void BuildMainScene(engine::Scene&) {
  using namespace engine;
  // The judging screens, then the game loop with the soul, linked to them.
  JudgingCanvas screens = JudgingCanvasBuilder::Build();
  JudgingStand stand =
      JudgingStandBuilder::Build(screens.uiManager ? screens.uiManager->scrollBar.Get() : nullptr);
  if (screens.uiManager) ScreensLink::Link(*stand.gameManager, *screens.uiManager, screens.upPart);
  // The flying reward, started by the game loop's step to the next level.
  ActiveReward* reward = ActiveRewardBuilder::Build(screens.upPart, stand.gameManager);
  stand.levelManager->activeReward = reward->GetGameObject()->GetHandle();

  GameObject::Create("FocusManager")->AddComponent<FocusManager>();
  // The rewarded video's clicks, shows and failures as the game's analytics events.
  GameObject::Create("AnalyticsHandler")->AddComponent<AnalyticsHandler>();

  GameObject* canvas = ui::CreateCanvas("LoadingCanvas", "Default", 100);
  ui::Image* screen =
      ui::CreateImage(canvas, "LoadingScreen", ui::RectSpec::Fill(), Color::Hex(0x1B1530));
  ui::CreateImage(screen->GetGameObject(), "LoadingBarBack", ui::RectSpec::At({0, -600}, {800, 60}),
                  Color::Hex(0x3A2E5C));
  ui::Image* bar = ui::CreateImage(screen->GetGameObject(), "LoadingBar",
                                   ui::RectSpec::At({0, -600}, {800, 60}), Color::Hex(0xE8B04A));
  bar->type = ui::ImageType::Filled;
  bar->fillMethod = ui::FillMethod::Horizontal;
  bar->fillOrigin = 0;
  bar->SetFillAmount(0.0f);
  ui::CreateText(screen->GetGameObject(), "LoadingText", ui::RectSpec::At({0, -520}, {800, 80}),
                 "Loading...", 48.0f, Color::Hex(0xF4E7C5));

  ui::RectTransform* panelRect =
      ui::CreateRect(canvas, "LoadingPanel", ui::RectSpec::At({0, 300}, {900, 200}));
  ui::CreateText(panelRect->GetGameObject(), "Title", ui::RectSpec::Fill(), "Soul Judge", 110.0f,
                 Color::Hex(0xF4E7C5));
  auto* loading = panelRect->GetGameObject()->AddComponent<LoadingController>();
  loading->loadingBar = bar;
  loading->panel = panelRect;
}

}  // namespace AppScenes
