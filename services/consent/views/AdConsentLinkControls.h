// Opens the web address of a link tapped in a game screen's text (the link's id is the
// address), unless the text belongs to the consent pop-up. Main thread; a scene component.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"

namespace CorvellaGames::DataUsageConsent {

class AdConsentLinkControls : public engine::Component, public engine::ui::IPointerClickHandler {
 public:
  engine::Handle<engine::ui::Text> infoText;
  bool GDPRPopup = false;

  void OnPointerClick(engine::ui::PointerEventData& event) override;
};

}  // namespace CorvellaGames::DataUsageConsent
