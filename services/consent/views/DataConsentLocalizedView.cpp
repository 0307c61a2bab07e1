/*
 * Fills the three texts of the consent pop-up in the current language. Initialize creates the
 * helper that supplies strings by key; OnLanguageChange reads the parts into fields, and
 * SetConsentCheckText joins them with the privacy policy and the terms as links. The
 * UseNativeTexts setting chooses between one paragraph with an OK button and a two-part text that
 * names an age limit. OnFontChange sets the font of the same three texts, and DefaultTexts
 * supplies built-in wording in four languages.
 */
#include "services/consent/views/DataConsentLocalizedView.h"

#include "engine/app/Application.h"
#include "framework/logging/LogManager.h"
#include "framework/utilities/CompositeFormat.h"
#include "services/consent/DataUsageConsentManager.h"

namespace CorvellaGames::DataUsageConsent {
namespace {

using Kitsmith::Utilities::CompositeFormat;

std::string Link(const std::string& id, const std::string& text) {
  return "<link=\"" + id + "\"><color=#00C000><b>" + text + "</b></color></link>";
}

// Without a config the native wording is chosen.
bool UseNativeTexts() {
  DataUsageConsentConfig* config = DataUsageConsentManager::Config();
  return config ? config->UseNativeTexts : true;
}

int AgeRestriction() {
  DataUsageConsentConfig* config = DataUsageConsentManager::Config();
  return config ? config->AgeRestriction : 16;
}

}  // namespace

void DataConsentLocalizedView::Initialize() {
  helper_ = std::make_unique<Localization::BasicLocalizeHelper>(dataStore);
  // A plain pointer to the object helper_ owns, so the two must change together. It is set before
  // InitializeDefault so that Read already works should that call lead to a language change.
  localizer = helper_.get();
  helper_->InitializeDefault();
}

// Gives an empty string before Initialize and passes one as the fallback for a key without text;
// SetConsentCheckText takes an empty part as a sign to wait.
std::string DataConsentLocalizedView::Read(const char* key) {
  return localizer ? localizer->Get(key, "") : "";
}

void DataConsentLocalizedView::OnLanguageChange() {
  if (engine::ui::Text* thanks = ThanksForDownloadingText.Get())
    thanks->text = Read("ThanksForDownloading");
  if (engine::ui::Text* confirm = ConfirmAndPlayText.Get()) {
    confirm->text = Read(UseNativeTexts() ? "OK" : "ConfirmAndPlay");
  }
  dataConsentCheckMainText = Read("DataConsentCheck");
  dataConsentCheckPpPart = Read("DataConsentCheckPP");
  dataConsentCheckTosPart = Read("DataConsentCheckToS");
  dataConsentParagraph = Read("DataConsentParagraph");
  // Read afresh at each change, which also brings back the placeholders that SetConsentCheckText
  // replaced with finished text in this field.
  dataConsentParagraphNew = Read("NativeConsentParagraph");
  SetConsentCheckText();
}

void DataConsentLocalizedView::SetConsentCheckText() {
  // These four parts are required whichever wording is chosen; if one is empty, the text on screen
  // stays as it was.
  if (dataConsentCheckMainText.empty() || dataConsentCheckPpPart.empty() ||
      dataConsentCheckTosPart.empty() || dataConsentParagraph.empty()) {
    return;
  }
  const std::string privacy = Link("privacy", dataConsentCheckPpPart);
  const std::string terms = Link("terms", dataConsentCheckTosPart);
  engine::ui::Text* check = DataConsentCheckText.Get();
  engine::ui::Text* confirm = ConfirmAndPlayText.Get();
  // A translation with a bad placeholder makes Format throw. Format runs before the assignments,
  // so the check text then keeps its earlier content instead of a half-built one.
  try {
    if (UseNativeTexts()) {
      // Arguments by number: {0} the product name, {1} the privacy link, {2} the terms link.
      std::string paragraph = CompositeFormat::Format(
          dataConsentParagraphNew, {engine::Application::ProductName(), privacy, terms});
      dataConsentParagraphNew = paragraph;
      if (check) check->text = paragraph;
      if (confirm) confirm->text = Read("OK");
    } else {
      // Both halves are joined first and formatted once, so they share one numbering: {0} privacy
      // link, {1} terms link, {2} company name, {3} age. With an age of 16 the English text ends
      // "for players aged 16 and over."
      std::string text =
          CompositeFormat::Format(dataConsentParagraph + "\n\n" + dataConsentCheckMainText,
                                  {privacy, terms, engine::Application::Info().companyName,
                                   std::to_string(AgeRestriction())});
      if (check) check->text = text;
      if (confirm) confirm->text = Read("ConfirmAndPlay");
    }
  } catch (const Kitsmith::Utilities::FormatError& e) {
    DataUsageConsentManager::Instance().Logger().Fatal(
        "Format error in: " + dataConsentCheckMainText, e);
  }
}

void DataConsentLocalizedView::OnFontChange(
    const Localization::Models::SerializedFontData& fontData) {
  // Unusable font data changes nothing, so the texts keep the font they had.
  if (!fontData.Usable()) {
    CorvellaGames::Utilities::LogManager::GetLogger(GetGameObject() ? Name()
                                                                    : "DataConsentLocalizedView")
        .Error("FontAsset or Material is null");
    return;
  }
  for (const auto& handle : {ThanksForDownloadingText, DataConsentCheckText, ConfirmAndPlayText}) {
    // A text that is missing from the scene is skipped and the others still get the font.
    if (engine::ui::Text* text = handle.Get()) text->font = fontData.FontAsset;
  }
}

// The keys must match those passed to Read, and each holds one text per language code. Placeholder
// numbers must fit the argument lists in SetConsentCheckText in every language; their order within
// a sentence is free.
std::shared_ptr<Localization::Scriptables::BaseDataStore> DataConsentLocalizedView::DefaultTexts() {
  auto store = std::make_shared<Localization::Scriptables::BaseDataStore>();
  auto& d = store->Data;
  d["ThanksForDownloading"] = {{"en", "Thanks for downloading {0}!"},
                               {"de", "Danke, dass du {0} geladen hast!"},
                               {"fr", "Merci d'avoir téléchargé {0} !"},
                               {"es", "¡Gracias por descargar {0}!"}};
  d["NativeConsentParagraph"] = {{"en",
                                  "{0} and its partners use data from your device to run the game, "
                                  "measure it and show ads. Read our {1} "
                                  "and {2}. Tap OK to agree."},
                                 {"de",
                                  "{0} und seine Partner nutzen Daten deines Geräts für das Spiel, "
                                  "seine Auswertung und Werbung. Lies "
                                  "unsere {1} und {2}. Tippe auf OK, um zuzustimmen."},
                                 {"fr",
                                  "{0} et ses partenaires utilisent les données de votre appareil "
                                  "pour le jeu, sa mesure et la publicité. "
                                  "Lisez notre {1} et nos {2}. Touchez OK pour accepter."},
                                 {"es",
                                  "{0} y sus socios usan datos de tu dispositivo para el juego, su "
                                  "medición y los anuncios. Lee nuestra "
                                  "{1} y los {2}. Toca OK para aceptar."}};
  // Goes in front of DataConsentCheck before formatting, so a placeholder added here would follow
  // that list's numbering: {0} would become the privacy link, not the product name.
  d["DataConsentParagraph"] = {
      {"en", "We use data from your device to improve the game and to show ads."},
      {"de", "Wir nutzen Daten deines Geräts, um das Spiel zu verbessern und Werbung zu zeigen."},
      {"fr", "Nous utilisons les données de votre appareil pour améliorer le jeu et la publicité."},
      {"es", "Usamos datos de tu dispositivo para mejorar el juego y mostrar anuncios."}};
  d["DataConsentCheck"] = {
      {"en", "By playing you accept our {0} and {1}. {2} games are for players aged {3} and over."},
      {"de",
       "Mit dem Spielen akzeptierst du unsere {0} und {1}. Spiele von {2} sind ab {3} Jahren."},
      {"fr",
       "En jouant, vous acceptez notre {0} et nos {1}. Les jeux {2} sont destinés aux joueurs de "
       "{3} ans et plus."},
      {"es",
       "Al jugar aceptas nuestra {0} y los {1}. Los juegos de {2} son para mayores de {3} años."}};
  // The visible words of the privacy link, put into {0} or {1} depending on the wording. They need
  // to fit the grammar of both sentences, as do the words for the terms below.
  d["DataConsentCheckPP"] = {{"en", "Privacy Policy"},
                             {"de", "Datenschutzerklärung"},
                             {"fr", "Politique de confidentialité"},
                             {"es", "Política de privacidad"}};
  d["DataConsentCheckToS"] = {{"en", "Terms of Service"},
                              {"de", "Nutzungsbedingungen"},
                              {"fr", "Conditions d'utilisation"},
                              {"es", "Términos del servicio"}};
  d["ConfirmAndPlay"] = {{"en", "Confirm and play"},
                         {"de", "Bestätigen und spielen"},
                         {"fr", "Confirmer et jouer"},
                         {"es", "Confirmar y jugar"}};
  // Labels the button under the native wording, whose paragraph tells the player to tap OK, so a
  // change here needs the same change in NativeConsentParagraph.
  d["OK"] = {{"en", "OK"}, {"de", "OK"}, {"fr", "OK"}, {"es", "OK"}};
  return store;
}

}  // namespace CorvellaGames::DataUsageConsent
