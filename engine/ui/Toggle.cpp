/*
 * Keeps an on/off state in step with its graphic and its group. Clicks and SetIsOn go through Set,
 * which may refuse the change, then updates the graphic, then the rest of the group, and raises
 * the toggle's own event last. The group writes its members' state directly instead of calling
 * Set, so the rule against switching the last one off doesn't hold it back.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine::ui {

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

void Toggle::OnDestroy() {
  SetGroup(nullptr);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::Set(bool on, bool notify) {
  ToggleGroup* group = group_.Get();
  // The group keeps one toggle on unless it allows none.
  if (!on && group && !group->allowSwitchOff && isOn_ && notify) {
    // Only a notifying change is held to this rule; SetIsOnWithoutNotify can leave the group with
    // none on.
    bool otherOn = false;
    for (Toggle* t : group->ActiveToggles()) otherOn = otherOn || t != this;
    if (!otherOn) return;
  }
  // The refresh matters when the graphic was assigned after the state was set.
  if (on == isOn_) {
    ShowGraphic();
    return;
  }
  isOn_ = on;
  ShowGraphic();
  // isOn_ is already set here, so listeners of the toggles going off see this one on.
  if (on && group) group->TurnOthersOff(this);
  if (notify) onValueChanged.Raise(on);
}

void Toggle::SetIsOn(bool on) {
  Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
  Set(on, false);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Unregister(this);
  group_ = group;
  if (group) {
    group->Register(this);
    // isOn_ starts out true, so among toggles left at that default the last to join stays on.
    if (isOn_) group->TurnOthersOff(this);
  }
}

ToggleGroup* Toggle::Group() const {
  return group_.Get();
}

void Toggle::OnPointerClick(PointerEventData&) {
  Click();
}

void Toggle::Click() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void ToggleGroup::Register(Toggle* toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), Handle<Toggle>(toggle)) == toggles_.end()) {
    toggles_.push_back(toggle);
  }
}

void ToggleGroup::Unregister(Toggle* toggle) {
  std::erase(toggles_, Handle<Toggle>(toggle));
}

void ToggleGroup::TurnOthersOff(Toggle* on) {
  for (const Handle<Toggle>& handle : toggles_) {
    Toggle* t = handle.Get();
    if (t && t != on && t->IsOn()) {
      t->isOn_ = false;
      t->ShowGraphic();
      t->onValueChanged.Raise(false);
    }
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return !ActiveToggles().empty();
}

// Active here means on; whether a toggle is enabled isn't checked. Handles that resolve to null
// are skipped.
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const Handle<Toggle>& handle : toggles_) {
    if (Toggle* t = handle.Get(); t && t->IsOn()) out.push_back(t);
  }
  return out;
}

// Leaves none on even when allowSwitchOff is false.
void ToggleGroup::SetAllTogglesOff() {
  for (const Handle<Toggle>& handle : toggles_) {
    if (Toggle* t = handle.Get(); t && t->IsOn()) {
      t->isOn_ = false;
      t->ShowGraphic();
      t->onValueChanged.Raise(false);
    }
  }
}

}  // namespace engine::ui
