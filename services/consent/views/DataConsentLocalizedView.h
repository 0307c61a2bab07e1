// Fills the default consent pop-up's texts in the player's language: the thanks line, the
// consent paragraph with its two green links ("privacy", "terms") and the confirm button's
// label, from the view's own text store. Rewritten on every language change while enabled.
// Main thread; a scene component on the pop-up.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "services/presentation/localization/BasicLocalizeHelper.h"
#include "services/presentation/localization/DataStore.h"
#include "services/presentation/localization/LocalizedViewBase.h"

namespace CorvellaGames::DataUsageConsent {

class DataConsentLocalizedView : public Localization::LocalizedViewBase {
 public:
  static constexpr std::array<const char*, 8> Keys = {
      "ThanksForDownloading", "NativeConsentParagraph", "DataConsentParagraph", "DataConsentCheck",
      "DataConsentCheckPP",   "DataConsentCheckToS",    "ConfirmAndPlay",       "OK"};

  std::shared_ptr<Localization::Scriptables::BaseDataStore> dataStore;
  engine::Handle<engine::ui::Text> ThanksForDownloadingText;
  engine::Handle<engine::ui::Text> DataConsentCheckText;
  engine::Handle<engine::ui::Text> ConfirmAndPlayText;

  void OnLanguageChange() override;
  void OnFontChange(const Localization::Models::SerializedFontData& fontData) override;
  void SetConsentCheckText();

  // The game's own texts for the pop-up (English, German, French, Spanish).
  static std::shared_ptr<Localization::Scriptables::BaseDataStore> DefaultTexts();

 protected:
  void Initialize() override;

 private:
  std::string Read(const char* key);

  std::unique_ptr<Localization::BasicLocalizeHelper> helper_;
  std::string dataConsentCheckMainText;
  std::string dataConsentParagraph;
  std::string dataConsentParagraphNew;
  std::string dataConsentCheckPpPart = "Privacy Policy";
  std::string dataConsentCheckTosPart = "Terms of Service";
};

}  // namespace CorvellaGames::DataUsageConsent
