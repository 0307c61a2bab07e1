/*
 * Draws the review card and turns its two buttons into the review service's answer. Install
 * registers Show as the presenter, a launch then builds the canvas, and a button press goes
 * through Close, which removes it and answers. One static handle tracks the canvas without a lock.
 */
#include "platform/review/ReviewDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "platform/review/ReviewService.h"

namespace platform::review {
namespace {

engine::Handle<engine::GameObject>& Card() {
  static engine::Handle<engine::GameObject> card;
  return card;
}

// Clears the handle before answering, so Shown() is already false when the launch's completion
// runs. The answer is sent even if the handle yields no canvas; otherwise the service would keep
// its dialog open and fail later launches.
void Close(bool finished) {
  if (engine::GameObject* card = Card().Get()) engine::GameObject::Destroy(card);
  Card().Reset();
  ReviewService::AnswerDialog(finished);
}

void Show(const std::string& productName) {
  using namespace engine::ui;
  engine::GameObject* canvas = CreateCanvas("[ReviewDialog]", "Default", 1000);
  if (!canvas) {
    // The launch has already marked the dialog open, so returning without an answer would leave it
    // open for good.
    ReviewService::AnswerDialog(false);  // no engine to show it in: it cannot be finished
    return;
  }
  Card() = canvas->GetHandle();
  CreateImage(canvas, "Dim", RectSpec::Fill(), engine::Color(0, 0, 0, 0.6f));
  engine::GameObject* panel =
      CreateImage(canvas, "Card", RectSpec::At({0, 0}, {820, 620}), engine::Color::White())
          ->GetGameObject();
  CreateText(panel, "Title", RectSpec::At({0, 200}, {760, 90}), "Rate " + productName, 52);
  CreateText(panel, "Stars", RectSpec::At({0, 70}, {760, 110}), "\u2605\u2605\u2605\u2605\u2605",
             84, engine::Color::Hex(0xf2b01e));
  CreateText(panel, "Note", RectSpec::At({0, -40}, {760, 80}),
             "Tell others what you think of the game.", 32, engine::Color::Hex(0x555555));
  Button* submit = CreateButton(panel, "Submit", RectSpec::At({170, -210}, {300, 110}), "Submit");
  Button* later = CreateButton(panel, "NotNow", RectSpec::At({-170, -210}, {300, 110}), "Not now",
                               engine::Color::Hex(0x9a9a9a));
  submit->onClick.Subscribe([] { Close(true); });
  later->onClick.Subscribe([] { Close(false); });
}

}  // namespace

void ReviewDialog::Install(std::string productName) {
  ReviewService::SetPresenter([productName = std::move(productName)] { Show(productName); });
}

void ReviewDialog::Uninstall() {
  // Later launches fall back to the service's own answer; a card already on screen stays, and its
  // buttons still work.
  ReviewService::SetPresenter(nullptr);
}

bool ReviewDialog::Shown() {
  return static_cast<bool>(Card());
}

}  // namespace platform::review
