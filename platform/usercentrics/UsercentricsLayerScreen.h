// The consent layers of the consent-management stand-in as real screens on the engine's UI
// (the desktop build's answer to the SDK's native layers): a dimmed screen with the notice and
// "Accept all" / "Deny all" (and "Close" on a second layer that asks for one). A tap answers
// the open layer through Usercentrics::AnswerLayer. Main thread; needs a running engine.
#pragma once

#include "platform/usercentrics/Usercentrics.h"

namespace platform::usercentrics {

class UsercentricsLayerScreen {
 public:
  static void Show(LayerKind kind, const BannerSettings& settings);
  static void Hide();
  static bool Showing();
};

}  // namespace platform::usercentrics
