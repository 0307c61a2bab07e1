// The no-connection view's controls: Back (NotConnectionPanel) closes the view without resuming
// the level; Retry (ReConnectInternet) closes it and raises the book once the device reports a
// network again. Main thread only.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui

class UIManager;

class NotConnectionPanel : public engine::Component {
 public:
  engine::Handle<engine::GameObject> NoConnectionView;
  engine::Handle<engine::ui::Button> BackButton;
  void BackButtonAction();

 protected:
  void Start() override;
};

class ReConnectInternet : public engine::Component {
 public:
  engine::Handle<engine::GameObject> NoConnectionView;
  engine::Handle<UIManager> uiManager;
  engine::Handle<engine::ui::Button> retryButton;  // its click is the retry
  void CheckInternetConnection();

 protected:
  void Awake() override;
};
