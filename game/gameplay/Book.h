// The parts of the question book that the screens and the card mode drive: a holder without
// behaviour of its own. Handles go null when their objects are destroyed. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class Book : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> bookText;    // the question text
  engine::Handle<engine::ui::Image> bookImage;  // the question picture
  engine::Handle<engine::ui::Slider> answerBar;
  engine::Handle<engine::ui::Button> tryAgainButton;
  engine::Handle<engine::GameObject> bookPanel;
  engine::Handle<engine::ui::CanvasGroup> bookCanvas;  // its interactable flag locks the slider
  engine::Handle<engine::ui::Text> failStampText;
  engine::Handle<engine::ui::Text> failText;
};
