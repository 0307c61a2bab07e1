// A dropdown: a caption showing the chosen option; a click opens the list of options over the
// screen (a click on an option chooses it, a click elsewhere closes the list). onValueChanged
// is raised after every change of the value, from the list or from code (SetValue).
// The list is built from the dropdown's own colours, under its root canvas, above the rest of
// that canvas. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

class Dropdown : public Cloneable<Dropdown, Selectable>, public IPointerClickHandler {
 public:
  struct OptionData {
    std::string text;
  };
  std::vector<OptionData> options;
  Handle<Text> captionText;
  Event<int> onValueChanged;
  Color listColor{0.97f, 0.97f, 0.97f, 1.0f};
  Color selectedColor{0.75f, 0.85f, 1.0f, 1.0f};
  Color itemTextColor = Color::Black();
  float itemHeight = 0.0f;  // 0: the dropdown's own height

  int Value() const { return value_; }
  // Clamped to the options; raises onValueChanged when the value changes.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  // Writes the chosen option's text into the caption.
  void RefreshShownValue();

  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_); }

  void OnPointerClick(PointerEventData& event) override;
  void Click();

 protected:
  void OnDisable() override;

 private:
  void Set(int value, bool notify);
  int value_ = 0;
  Handle<GameObject> list_;  // the blocker with the open list
};

}  // namespace engine::ui
