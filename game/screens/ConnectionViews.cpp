/*
 * Wires the no-connection view's two buttons: Back just hides the view, while Retry also raises
 * the book, provided the connection check passes.
 */
#include "game/screens/ConnectionViews.h"

#include "engine/ui/Button.h"
#include "game/screens/GeneralUtility.h"
#include "game/screens/UIManager.h"

void NotConnectionPanel::Start() {
  engine::Handle<NotConnectionPanel> self(this);
  if (auto* back = BackButton.Get())
    back->onClick.Subscribe([self] {
      if (auto* panel = self.Get()) panel->BackButtonAction();
    });
}

void NotConnectionPanel::BackButtonAction() {
  if (auto* view = NoConnectionView.Get()) view->SetActive(false);
}

void ReConnectInternet::Awake() {
  engine::Handle<ReConnectInternet> self(this);
  if (auto* retry = retryButton.Get())
    retry->onClick.Subscribe([self] {
      if (auto* r = self.Get()) r->CheckInternetConnection();
    });
}

void ReConnectInternet::CheckInternetConnection() {
  // While offline the view stays open, so Retry can be pressed again. A missing view does not keep
  // the book from being raised.
  if (!CustomUtility::GeneralUtility::CheckInternetConnection()) return;
  if (auto* view = NoConnectionView.Get()) view->SetActive(false);
  if (auto* ui = uiManager.Get()) ui->StartCoroutineBookUpAnimation();
}
