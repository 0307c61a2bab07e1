/*
 * Turns button clicks into checkbox states and keeps a group of checkboxes consistent. A click
 * flips the toggle, updates its foreground and raises OnButtonClick; the group listens, unchecks
 * the others in single choice and then raises OnSelectionChanged. SetIsChecked itself raises
 * nothing, so the group's corrections do not call its own handler again.
 */
#include "game/screens/ToggleController.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ToggleController::Awake() {
  SetIsChecked(isChecked);
  // The click handler holds a handle, so a click after the toggle is destroyed does nothing.
  engine::Handle<ToggleController> self(this);
  if (auto* button = toggleButton.Get())
    button->onClick.Subscribe([self] {
      if (auto* t = self.Get()) t->ButtonClickListener();
    });
}

void ToggleController::SetIsChecked(bool value) {
  checked_ = value;
  if (auto* image = foreground.Get()) image->GetGameObject()->SetActive(value);
}

std::string ToggleController::Text() const {
  auto* text = toggleText.Get();
  return text ? text->text : std::string();
}

void ToggleController::ButtonClickListener() {
  SetIsChecked(!checked_);
  OnButtonClick.Raise(this, checked_);
}

void MultipleChoiceSelectionController::Awake() {
  engine::Handle<MultipleChoiceSelectionController> self(this);
  for (auto& handle : toggles)
    if (ToggleController* toggle = handle.Get())
      toggle->OnButtonClick.Subscribe([self](ToggleController* t, bool value) {
        if (auto* group = self.Get()) group->OnToggleClick(t, value);
      });
}

void MultipleChoiceSelectionController::Start() {
  // After every toggle has taken its starting state (children wake after their parent).
  bool seenChecked = false;
  for (auto& handle : toggles) {
    ToggleController* toggle = handle.Get();
    if (!toggle) continue;
    if (!allowMultipleSelection && toggle->IsChecked()) {
      // The first checked toggle in list order wins: on, off, on becomes on, off, off.
      if (seenChecked) toggle->SetIsChecked(false);
      seenChecked = true;
    }
  }
}

void MultipleChoiceSelectionController::OnToggleClick(ToggleController* toggle, bool value) {
  // Unchecking leaves the others alone, so a single-choice group can end with nothing selected.
  if (!allowMultipleSelection && value)
    for (auto& handle : toggles)
      if (ToggleController* other = handle.Get(); other && other != toggle)
        other->SetIsChecked(false);
  if (OnSelectionChanged.ListenerCount() > 0) OnSelectionChanged.Raise(ActiveIndexList());
}

std::vector<bool> MultipleChoiceSelectionController::ActiveIndexList() const {
  std::vector<bool> out;
  // A missing toggle counts as false, which keeps each result at its toggle's index.
  for (const auto& handle : toggles) out.push_back(handle && handle->IsChecked());
  return out;
}

int MultipleChoiceSelectionController::ActiveSelectionIfSingleChoice() const {
  for (size_t i = 0; i < toggles.size(); ++i)
    if (toggles[i] && toggles[i]->IsChecked()) return int(i);
  return -1;
}

std::string MultipleChoiceSelectionController::ActiveSelection() const {
  std::string out;
  for (const auto& handle : toggles) {
    if (!handle || !handle->IsChecked()) continue;
    if (!out.empty()) out += ",";
    out += handle->Text();
  }
  return out;
}
