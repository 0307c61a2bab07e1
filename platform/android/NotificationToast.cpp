/*
 * Polls the notification center from an engine component and draws one card for what has come due.
 * Install creates a lasting object whose ToastWatcher calls Deliver about once a second, passes
 * the last result to Show and later calls Hide. The card and the watcher are each held through a
 * function-local handle, so Show, Hide, Shown and Install agree on what exists.
 */
#include "platform/android/NotificationToast.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "platform/android/AndroidNotificationCenter.h"

namespace platform::android {
namespace {

constexpr float kPollSeconds = 1.0f;
constexpr float kShownSeconds = 5.0f;

engine::Handle<engine::GameObject>& Card() {
  static engine::Handle<engine::GameObject> card;
  return card;
}

void Hide() {
  if (engine::GameObject* card = Card().Get()) engine::GameObject::Destroy(card);
  // Emptying the handle here makes Shown false at once and a second Hide harmless.
  Card().Reset();
}

void Show(const AndroidNotificationIntentData& n) {
  using namespace engine::ui;
  // An older card goes first, so a new notification replaces it and two never overlap.
  Hide();
  engine::GameObject* canvas = CreateCanvas("[NotificationToast]", "Default", 1100);
  if (!canvas) return;
  Card() = canvas->GetHandle();
  engine::GameObject* panel =
      CreateImage(canvas, "Card", RectSpec::TopBand(40, 260, 40), engine::Color::Hex(0xf4f4f4))
          ->GetGameObject();
  CreateText(panel, "Label", RectSpec::At({-330, 95}, {340, 50}), "Notification", 28,
             engine::Color::Hex(0x777777), TextAnchor::MiddleLeft);
  CreateText(panel, "Title", RectSpec::At({-80, 40}, {840, 60}), n.notification.title, 40,
             engine::Color::Black(), TextAnchor::MiddleLeft);
  CreateText(panel, "Body", RectSpec::At({-80, -55}, {840, 120}), n.notification.text, 30,
             engine::Color::Hex(0x333333), TextAnchor::UpperLeft);
  Button* open = CreateButton(panel, "Open", RectSpec::At({400, -60}, {180, 90}), "Open");
  // Copied because n refers to an element of Update's local vector, which is gone by the time the
  // button is clicked.
  const int id = n.id;
  open->onClick.Subscribe([id] {
    AndroidNotificationCenter::Open(id);
    Hide();
  });
}

class ToastWatcher : public engine::Component {
 public:
  void Update() override {
    sinceShown_ += engine::Time::UnscaledDeltaTime();
    sincePoll_ += engine::Time::UnscaledDeltaTime();
    // Stands before the poll check so that the card's age is tested each frame, not once a second.
    if (Card() && sinceShown_ >= kShownSeconds) Hide();
    if (sincePoll_ < kPollSeconds) return;
    // Time beyond the second is dropped, so polls are never less than a second apart.
    sincePoll_ = 0;
    auto due = AndroidNotificationCenter::Deliver(LocalNow());
    if (due.empty()) return;
    // If several are due together, just the last gets a card; Deliver has already moved the others
    // too.
    Show(due.back());
    sinceShown_ = 0;
  }

 private:
  float sincePoll_ = 0;
  float sinceShown_ = 0;
};

engine::Handle<engine::GameObject>& Watcher() {
  static engine::Handle<engine::GameObject> watcher;
  return watcher;
}

}  // namespace

void NotificationToast::Install() {
  if (Watcher()) return;
  engine::GameObject* object = engine::GameObject::Create("[NotificationToastWatcher]");
  // The handle stays empty on failure, so a later Install tries again.
  if (!object) return;
  engine::GameObject::DontDestroyOnLoad(object);
  object->AddComponent<ToastWatcher>();
  Watcher() = object->GetHandle();
}

bool NotificationToast::Shown() {
  return static_cast<bool>(Card());
}

}  // namespace platform::android
