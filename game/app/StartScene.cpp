// The start scene's builder: the splash card (a timed title card standing in for the video),
// the logo canvas that fades in and out, the preview shown after the fade, and AppInitializer
// wired to them.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/video/VideoPlayer.h"
#include "game/app/AddressableManager.h"
#include "game/app/AppInitializer.h"
#include "game/app/AppScenes.h"

namespace AppScenes {

void BuildStartScene(engine::Scene&) {
  using namespace engine;
  GameObject* videoObject = GameObject::Create("SplashVideo");
  auto* video = videoObject->AddComponent<VideoPlayer>();
  video->length = 3.0;
  video->title = "Soul Judge";
  video->subtitle = "splash video (placeholder card)";

  GameObject* logoCanvas = ui::CreateCanvas("LogoCanvas", "Default", 10);
  auto* group = logoCanvas->AddComponent<ui::CanvasGroup>();
  // Starts the logo fully transparent while its object stays active, so the fade has only this
  // value to change.
  group->alpha = 0.0f;
  ui::Image* logo = ui::CreateImage(logoCanvas, "Logo", ui::RectSpec::At({0, 600}, {400, 400}),
                                    Color::Hex(0x3A2E5C));
  logo->label = "studio logo (placeholder)";
  ui::CreateText(logoCanvas, "LogoText", ui::RectSpec::At({0, -500}, {900, 120}), "Corvella Games",
                 64.0f, Color::Hex(0xF4E7C5));

  GameObject* preview = ui::CreateCanvas("Preview", "Default", 5);
  ui::CreateImage(preview, "PreviewBackground", ui::RectSpec::Fill(), Color::Hex(0x1B1530));
  ui::CreateText(preview, "PreviewLabel", ui::RectSpec::At({0, -700}, {900, 80}),
                 "preview (placeholder)", 36.0f, Color::Hex(0x8A80A8));
  ui::CreateText(preview, "PreviewText", ui::RectSpec::At({0, 0}, {900, 160}), "Soul Judge", 96.0f,
                 Color::Hex(0xF4E7C5));
  // Switched off once its children are in place, so the preview stays hidden until it is activated
  // through the handle given to the initializer below.
  preview->SetActive(false);

  // Created ahead of the initializer, so the manager already exists when that component is added.
  GameObject::Create("AddressableManager")->AddComponent<AddressableManager>();

  GameObject* initializerObject = GameObject::Create("AppInitializer");
  auto* initializer = initializerObject->AddComponent<AppInitializer>();
  // These fields are filled after AddComponent has returned, so nothing AppInitializer runs during
  // that call can rely on them.
  initializer->splashVideo = video;
  initializer->canvasGroup = group;
  initializer->preview = preview->GetHandle();
  initializer->bounds = AppStartupConfig::Load();
  // The subscription captures a handle instead of a raw pointer: if the initializer is destroyed
  // before the video ends, Get gives null and the event is ignored.
  Handle<AppInitializer> app(initializer);
  video->LoopPointReached.Subscribe([app](VideoPlayer& player) {
    if (AppInitializer* a = app.Get()) a->EndReached(player);
  });
}

// Pairs each scene constant with its builder function; a new scene needs its own line here.
void RegisterAppScenes() {
  engine::SceneManager::Register(kStartScene, BuildStartScene);
  engine::SceneManager::Register(kMainScene, BuildMainScene);
}

}  // namespace AppScenes
