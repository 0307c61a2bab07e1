/*
 * Keeps the chosen index of a dropdown and builds its list only while it is open. Code and list
 * rows both choose through Set, which clamps the index, refreshes the caption and then may raise
 * the event. Show creates a blocker button filling the root canvas, with a panel of row buttons
 * inside it. list_ refers to that blocker and doubles as the expanded flag, so Hide both destroys
 * the object and clears the handle.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/window/Screen.h"

namespace engine::ui {

void Dropdown::Set(int value, bool notify) {
  // With three options, 7 becomes 2 and -1 becomes 0. An empty list is handled apart because
  // std::clamp needs an upper bound no lower than the lower one.
  const int clamped =
      options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
  const bool changed = clamped != value_;
  value_ = clamped;
  RefreshShownValue();
  // Raised last, so handlers already see the new value and caption. The comparison used the
  // clamped index: asking for 7 while 2 is chosen raises nothing.
  if (changed && notify) onValueChanged.Raise(value_);
}

void Dropdown::SetValue(int value) {
  Set(value, true);
}
void Dropdown::SetValueWithoutNotify(int value) {
  Set(value, false);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options.push_back({t});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (Text* caption = captionText.Get()) {
    caption->text = value_ >= 0 && value_ < static_cast<int>(options.size())
                        ? options[static_cast<size_t>(value_)].text
                        : std::string();
  }
}

void Dropdown::OnPointerClick(PointerEventData&) {
  Click();
}

void Dropdown::Click() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  if (IsExpanded()) {
    Hide();
  } else {
    Show();
  }
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  // The open list sits under the root canvas, not under this object, so disabling the dropdown
  // would not hide it by itself.
  Hide();
}

void Dropdown::Show() {
  if (IsExpanded() || options.empty()) return;
  Canvas* canvas = Canvas::RootOf(GetGameObject());
  const RectTransform* self = GetComponent<RectTransform>();
  if (!canvas || !self) return;
  // The list lives under the root canvas (drawn over its other children) in screen units.
  GameObject* root = canvas->GetGameObject();
  Image* blocker = CreateImage(root, "Dropdown List", RectSpec::Fill(), Color(0, 0, 0, 0.25f));
  auto* close = blocker->GetGameObject()->AddComponent<Button>();
  close->tintTarget = false;
  // The callbacks hold a handle instead of this, because the list can outlive the dropdown; Get
  // then gives null and the click does nothing.
  Handle<Dropdown> self_handle(this);
  close->onClick.Subscribe([self_handle] {
    if (Dropdown* d = self_handle.Get()) d->Hide();
  });
  list_ = blocker->GetGameObject();

  const render::Rect r = self->LocalRect();
  const render::Affine2 toScreen = UiLocalToScreen(GetGameObject());
  const Vec2 bottomLeft = toScreen.Apply({r.x, r.y});
  const Vec2 topRight = toScreen.Apply({r.Right(), r.Top()});
  const float width = topRight.x - bottomLeft.x;
  const float rowHeight = itemHeight > 0 ? itemHeight : (topRight.y - bottomLeft.y);
  const float listHeight = rowHeight * static_cast<float>(options.size());
  // Below the dropdown when it fits, else above it.
  float top = bottomLeft.y;
  // Screen y grows upwards and top is the list's upper edge. With listHeight 400 and a dropdown
  // from y 300 to 380, 300 - 400 is below 0 and 380 + 400 fits, so top becomes 780.
  if (top - listHeight < 0 && topRight.y + listHeight <= Screen::kHeight)
    top = topRight.y + listHeight;
  top = std::clamp(top, listHeight, static_cast<float>(Screen::kHeight));

  RectSpec panelSpec;
  panelSpec.anchorMin = panelSpec.anchorMax = {0, 0};
  panelSpec.pivot = {0, 1};
  panelSpec.position = {bottomLeft.x, top};
  panelSpec.size = {width, listHeight};
  Image* panel = CreateImage(list_.Get(), "Items", panelSpec, Color::Hex(0x777777));
  const float fontSize = std::clamp(rowHeight * 0.45f, 20.0f, 52.0f);
  for (size_t i = 0; i < options.size(); ++i) {
    const bool chosen = static_cast<int>(i) == value_;
    // Leaves 4 units between rows: at rowHeight 80, row 0 covers 2 to 78 and row 1 covers 82 to
    // 158.
    RectSpec rowSpec = RectSpec::TopBand(rowHeight * static_cast<float>(i) + 2, rowHeight - 4, 2);
    Button* row = CreateButton(panel->GetGameObject(), "Item " + std::to_string(i), rowSpec, "",
                               chosen ? selectedColor : listColor);
    Text* label = CreateText(row->GetGameObject(), "Text", RectSpec::Fill({20, 10, 0, 0}),
                             options[i].text, fontSize, itemTextColor, TextAnchor::MiddleLeft);
    label->raycastTarget = false;
    const int index = static_cast<int>(i);
    row->onClick.Subscribe([self_handle, index] {
      if (Dropdown* d = self_handle.Get()) {
        // Closed before the value is set, so an onValueChanged handler finds the dropdown
        // collapsed and can call Show again.
        d->Hide();
        d->SetValue(index);
      }
    });
  }
}

void Dropdown::Hide() {
  if (GameObject* list = list_.Get()) GameObject::Destroy(list);
  list_ = nullptr;
}

}  // namespace engine::ui
