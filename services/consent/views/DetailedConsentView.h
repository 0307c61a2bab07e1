// The game's default consent pop-up: its OK button records the player's consent, the links
// "privacy" and "terms" in its consent text open the privacy policy and the terms, and once
// its closing animation has run it tells the consent module (OnClose). Main thread; a scene
// component on the pop-up's root, made from the template "DefaultConsentPopup".
#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "services/consent/ConsentPromptViewBase.h"

namespace CorvellaGames::DataUsageConsent {

class DetailedConsentView : public ConsentPromptViewBase, public engine::ui::IPointerClickHandler {
 public:
  static constexpr const char* kTemplateName = "DefaultConsentPopup";
  static constexpr float kCloseSeconds = 0.3f;  // the closing animation

  engine::Handle<engine::ui::Text> thanksForDownloadingText;  // a template with {0} the product
  engine::Handle<engine::ui::Text> consentText;  // holds the "privacy" and "terms" links
  engine::Handle<engine::ui::Button> okButton;

  void Initialize() override;
  void OnOkClick();
  // Called when the closing animation has ended.
  void OnClose();
  void OnPointerClick(engine::ui::PointerEventData& event) override;
  static void OpenPrivacyPolicy();
  static void OpenTermsAndConditions();
  bool Closing() const { return close_; }  // the animator's "close" parameter

 protected:
  void OnDisable() override;

 private:
  engine::Routine CloseAnimation();
  engine::Connection okConnection_;
  bool close_ = false;
};

}  // namespace CorvellaGames::DataUsageConsent
