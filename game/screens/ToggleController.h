// A checkbox built from a button, a foreground image shown while checked and a label
// (ToggleController), and a group of them with single or multiple choice
// (MultipleChoiceSelectionController). Events are raised on the main thread after the change.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class ToggleController : public engine::Component {
 public:
  engine::Handle<engine::ui::Image> foreground;
  engine::Handle<engine::ui::Button> toggleButton;
  engine::Handle<engine::ui::Text> toggleText;
  bool isChecked = false;  // the state it starts with
  engine::Event<ToggleController*, bool> OnButtonClick;

  bool IsChecked() const { return checked_; }
  void SetIsChecked(bool value);  // shows the foreground exactly when checked
  std::string Text() const;
  void ButtonClickListener();

 protected:
  void Awake() override;

 private:
  bool checked_ = false;
};

class MultipleChoiceSelectionController : public engine::Component {
 public:
  std::vector<engine::Handle<ToggleController>> toggles;
  bool allowMultipleSelection = false;
  engine::Event<> OnHasSelection;  // not raised
  engine::Event<std::vector<bool>> OnSelectionChanged;

  void OnToggleClick(ToggleController* toggle, bool value);
  std::vector<bool> ActiveIndexList() const;
  int ActiveSelectionIfSingleChoice() const;  // the first checked toggle, or -1
  std::string ActiveSelection() const;        // the checked toggles' texts joined by ","

 protected:
  void Awake() override;
  void Start() override;
};
