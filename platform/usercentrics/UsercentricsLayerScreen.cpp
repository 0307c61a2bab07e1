#include "platform/usercentrics/UsercentricsLayerScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace platform::usercentrics {
namespace {

namespace ui = engine::ui;

// A function-local static, created on first use, so at most one layer is tracked for the whole
// process.
engine::Handle<engine::GameObject>& Screen() {
  static engine::Handle<engine::GameObject> screen;
  return screen;
}

constexpr const char* kFirstLayerText =
    "We and our partners use cookies and data from your device to run the game, to measure it and "
    "to show "
    "personalised ads. You can accept all, deny all, or change your choice at any time in the "
    "settings.";
constexpr const char* kSecondLayerText =
    "Purposes: store and access information on a device; personalised ads and content; "
    "measurement; "
    "development of products. Vendors: analytics, attribution and advertising partners of the "
    "game.";

}  // namespace

// settings is read only while the screen is being built and no handler captures it, so the
// caller's reference need not outlive this call.
void UsercentricsLayerScreen::Show(LayerKind kind, const BannerSettings& settings) {
  // Must come first: the handle holds one canvas, and overwriting it would leave an earlier layer
  // on screen with nothing able to remove it.
  Hide();
  engine::GameObject* canvas = ui::CreateCanvas("[UsercentricsLayer]", "Default", 950);
  ui::CreateImage(canvas, "Dim", ui::RectSpec::Fill(), engine::Color(0, 0, 0, 0.65f));
  bool second = kind == LayerKind::Second;
  ui::Image* panel = ui::CreateImage(
      canvas, "Panel",
      second ? ui::RectSpec::Fill({40, 80, 40, 80}) : ui::RectSpec::At({0, -560}, {1000, 760}),
      engine::Color::White());
  engine::GameObject* p = panel->GetGameObject();
  ui::Text* title = ui::CreateText(p, "Title", ui::RectSpec::TopBand(40, 90, 40),
                                   second ? "Privacy settings" : "We value your privacy", 50,
                                   engine::Color::Hex(0x1b1030));
  title->bold = true;
  ui::CreateText(p, "Notice", ui::RectSpec::TopBand(150, 360, 50),
                 second ? kSecondLayerText : kFirstLayerText, 34, engine::Color::Hex(0x33303a),
                 ui::TextAnchor::UpperLeft);
  // Captures nothing, so each handler keeps its own copy and looks the SDK instance up at the
  // moment of the tap.
  auto answer = [](std::optional<bool> choice) { Usercentrics::Instance().AnswerLayer(choice); };
  // The two buttons sit 420 units apart and are 400 wide, which leaves a gap of 20 between them.
  ui::Button* accept =
      ui::CreateButton(p, "AcceptAll", ui::RectSpec::At({210, 80}, {400, 120}, {0.5f, 0.0f}),
                       "Accept all", engine::Color::Hex(0x0045a5));
  accept->onClick.Subscribe([answer] { answer(true); });
  ui::Button* deny =
      ui::CreateButton(p, "DenyAll", ui::RectSpec::At({-210, 80}, {400, 120}, {0.5f, 0.0f}),
                       "Deny all", engine::Color::Hex(0x6b6b6b));
  deny->onClick.Subscribe([answer] { answer(false); });
  // A first layer ignores the close flag, so it can be left only by accepting or denying. Closing
  // passes no value, which AnswerLayer treats as no choice, not as a denial.
  if (second && settings.secondLayerStyleSettings.showCloseButton) {
    ui::Button* close =
        ui::CreateButton(p, "Close", ui::RectSpec::At({-20, -20}, {90, 90}, {1.0f, 1.0f}), "X",
                         engine::Color::Hex(0x999999));
    close->onClick.Subscribe([answer] { answer(std::nullopt); });
  }
  Screen() = canvas;
}

// Does nothing when no layer is up. The handle is reset as well, so Showing turns false at once
// and a second Hide finds nothing to destroy.
void UsercentricsLayerScreen::Hide() {
  if (engine::GameObject* screen = Screen().Get()) engine::GameObject::Destroy(screen);
  Screen().Reset();
}

bool UsercentricsLayerScreen::Showing() {
  return static_cast<bool>(Screen());
}

}  // namespace platform::usercentrics
