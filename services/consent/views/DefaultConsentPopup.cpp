/*
 * Builds the pop-up's object tree in code and gives its two views handles to the texts and the
 * button they drive. Register files Build as the factory for the view's template name. Both views
 * share the thanks and consent texts, and Build returns the view with the canvas already active.
 */
#include "services/consent/views/DefaultConsentPopup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "services/consent/views/DataConsentLocalizedView.h"
#include "services/consent/views/DetailedConsentView.h"

namespace CorvellaGames::DataUsageConsent {
namespace {

namespace ui = engine::ui;

}  // namespace

void DefaultConsentPopup::Register() {
  ConsentPromptTemplates::Register(DetailedConsentView::kTemplateName, [] { return Build(); });
}

DetailedConsentView* DefaultConsentPopup::Build() {
  engine::GameObject* canvas = ui::CreateCanvas("[DefaultConsentPopup]", "Default", 900);
  ui::CreateImage(canvas, "Dim", ui::RectSpec::Fill(), engine::Color(0, 0, 0, 0.6f));
  ui::Image* panel = ui::CreateImage(canvas, "Panel", ui::RectSpec::At({0, 0}, {920, 1100}),
                                     engine::Color::Hex(0xfaf3e3));
  engine::GameObject* p = panel->GetGameObject();
  // The text keeps its {0} here; DetailedConsentView::Initialize puts the product name in.
  ui::Text* thanks =
      ui::CreateText(p, "ThanksForDownloading", ui::RectSpec::TopBand(60, 140, 50),
                     "Thanks for downloading {0}!", 54, engine::Color::Hex(0x3a2a55));
  thanks->bold = true;
  ui::Text* consent = ui::CreateText(p, "ConsentText", ui::RectSpec::TopBand(240, 600, 60), "", 40,
                                     engine::Color::Hex(0x33303a));
  ui::Button* ok = ui::CreateButton(p, "OkButton", ui::RectSpec::At({0, -420}, {520, 140}), "OK",
                                    engine::Color::Hex(0x3fa34d));

  // Wired while inactive, so that the views wake with their references and texts in place.
  canvas->SetActive(false);
  auto* view = canvas->AddComponent<DetailedConsentView>();
  view->thanksForDownloadingText = thanks;
  view->consentText = consent;
  view->okButton = ok;
  // The consent text takes the taps on its links.
  struct LinkRelay : engine::Component, ui::IPointerClickHandler {
    // A handle and not a pointer, so a tap that comes after the view is gone finds null and does
    // nothing.
    engine::Handle<DetailedConsentView> view;
    void OnPointerClick(ui::PointerEventData& event) override {
      if (DetailedConsentView* v = view.Get()) v->OnPointerClick(event);
    }
  };
  // The view sits on the canvas, so the relay goes on the text's own object and passes the taps
  // up.
  consent->GetGameObject()->AddComponent<LinkRelay>()->view = view;

  auto* texts = canvas->AddComponent<DataConsentLocalizedView>();
  texts->dataStore = DataConsentLocalizedView::DefaultTexts();
  texts->ThanksForDownloadingText = thanks;
  texts->DataConsentCheckText = consent;
  ui::Text* label = nullptr;
  // The button's label is looked up among its children. The last text found wins, and without one
  // the label stays null.
  for (auto* t : ok->GetGameObject()->GetComponentsInChildren<ui::Text>(true)) label = t;
  texts->ConfirmAndPlayText = label;
  canvas->SetActive(true);
  return view;
}

}  // namespace CorvellaGames::DataUsageConsent
