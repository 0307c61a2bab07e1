/*
 * Finds the link under the tap and opens its id as an address; without a text, off a link or in
 * the pop-up it does nothing.
 */
#include "services/consent/views/AdConsentLinkControls.h"

#include "engine/app/Application.h"

namespace CorvellaGames::DataUsageConsent {

void AdConsentLinkControls::OnPointerClick(engine::ui::PointerEventData& event) {
  engine::ui::Text* text = infoText.Get();
  if (!text || GDPRPopup) return;
  std::string link = text->FindLinkAt(event.position);
  if (!link.empty()) engine::Application::OpenURL(link);  // a refused address is only logged
}

}  // namespace CorvellaGames::DataUsageConsent
