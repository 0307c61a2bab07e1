/*
 * Fills the product name into the thanks line and turns taps into consent or an opened page. A tap
 * on OK records the consent at once, while the dismissal notice waits for the closing time:
 * OnOkClick starts CloseAnimation, which ends in OnClose.
 */
#include "services/consent/views/DetailedConsentView.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "framework/utilities/CompositeFormat.h"
#include "services/consent/DataUsageConsentManager.h"
#include "services/consent/privacy/PrivacyPolicy.h"

namespace CorvellaGames::DataUsageConsent {

using PrivacyPolicyPopup::PrivacyPolicy;

void DetailedConsentView::Initialize() {
  if (engine::ui::Text* thanks = thanksForDownloadingText.Get()) {
    // A bad template throws before the assignment, so the text stays as it was and the button is
    // still wired below.
    try {
      thanks->text = Kitsmith::Utilities::CompositeFormat::Format(
          thanks->text, {engine::Application::ProductName()});
    } catch (const Kitsmith::Utilities::FormatError& e) {
      DataUsageConsentManager::Instance().Logger().Warn(
          std::string("Thanks text is not a valid template: ") + e.what());
    }
  }
  if (engine::ui::Button* ok = okButton.Get())
    okConnection_ = ok->onClick.Subscribe([this] { OnOkClick(); });
}

void DetailedConsentView::OnOkClick() {
  DataUsageConsentManager::SetUserConsent(UserResponse::Yes);
  // Consent is recorded on each click, but a second click stops here, so one closing routine runs.
  if (close_) return;
  close_ = true;
  StartRoutine(CloseAnimation());
}

engine::Routine DetailedConsentView::CloseAnimation() {
  // Counts real time, so a game paused by a zero time scale still closes the pop-up.
  engine::WaitForSecondsRealtime wait{kCloseSeconds};
  co_await wait;
  OnClose();
}

void DetailedConsentView::OnClose() {
  NotifyPromptDismissed();
}

void DetailedConsentView::OnPointerClick(engine::ui::PointerEventData& event) {
  engine::ui::Text* text = consentText.Get();
  if (!text) return;
  std::string link = text->FindLinkAt(event.position);
  if (link == "privacy") PrivacyPolicy::DisplayPrivacyPolicy();
  if (link == "terms") PrivacyPolicy::DisplayTermsAndConditions();
}

void DetailedConsentView::OpenPrivacyPolicy() {
  PrivacyPolicy::DisplayPrivacyPolicy();
}

void DetailedConsentView::OpenTermsAndConditions() {
  PrivacyPolicy::DisplayTermsAndConditions();
}

void DetailedConsentView::OnDisable() {
  // The subscribed lambda holds a raw this, so the connection is cut when the view is disabled.
  okConnection_.Disconnect();
}

}  // namespace CorvellaGames::DataUsageConsent
