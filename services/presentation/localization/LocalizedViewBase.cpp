/*
 * Drives a view through its enabled life: bind once, listen for language changes, then refresh
 * texts and font. OnEnable and the listener end in the same two steps, OnLanguageChange and
 * CheckFontChange, both working from activeLanguage, which therefore has to be set first.
 * activeFontLanguage remembers whose font was chosen last, so an unchanged choice is not applied
 * again.
 */
#include "services/presentation/localization/LocalizedViewBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "framework/logging/LogManager.h"
#include "services/presentation/localization/Glossara.h"

namespace CorvellaGames::Localization {

CorvellaGames::Utilities::ILog& LocalizedViewBase::Log() const {
  const engine::GameObject* object = GetGameObject();
  return CorvellaGames::Utilities::LogManager::GetLogger(object ? object->Name()
                                                                : "LocalizedViewBase");
}

void LocalizedViewBase::OnEnable() {
  if (!isInitialized) {
    isInitialized = true;
    Initialize();
  }
  // The handle keeps a late announcement from reaching a view that is already gone.
  engine::Handle<LocalizedViewBase> self(this);
  // Connected before the localizer test, so a view that had no source at enable still hears later
  // changes.
  languageChange_ = Glossara::OnLanguageChange().Add([self](std::string code) {
    if (LocalizedViewBase* view = self.Get()) view->CheckLanguageChange(code);
  });
  if (!localizer) {
    Log().Error("localizer is null.");
    return;
  }
  // Read from the source rather than kept from before, which is how a change missed while disabled
  // is caught up.
  activeLanguage = localizer->ActiveLanguage();
  OnLanguageChange();
  CheckFontChange();
}

void LocalizedViewBase::OnDisable() {
  languageChange_.Disconnect();
}

void LocalizedViewBase::CheckLanguageChange(const std::string& newLanguage) {
  activeLanguage = newLanguage;
  OnLanguageChange();
  CheckFontChange();
}

// Looks for a font in the order own override, special font, default. An entry that equals an empty
// SerializedFontData ends the search and leaves the current font and activeFontLanguage as they
// are.
void LocalizedViewBase::CheckFontChange() {
  std::optional<Models::SerializedFontData> font;
  std::optional<std::string> fontLanguage;
  if (auto own = _overridenSpecialFontData.find(activeLanguage);
      own != _overridenSpecialFontData.end()) {
    if (own->second == Models::SerializedFontData{}) return;
    font = own->second;
    fontLanguage = activeLanguage;
  } else {
    std::optional<Models::SerializedFontData> special;
    if (Glossara::TryGetSpecialFontAsset(activeLanguage, special)) {
      if (!special || *special == Models::SerializedFontData{}) return;
      font = special;
      fontLanguage = activeLanguage;
    } else {
      const Scriptables::LanguageConfig* config = Glossara::Config();
      if (!config || !config->DefaultFont) return;
      font = config->DefaultFont;
    }
  }
  // The default font counts as no language. Going from "ar" with a special font to "en" without
  // one applies the default; going on to "fr", also without one, changes nothing. A new view
  // starts with none, so it keeps its authored font until a language font has been applied.
  if (fontLanguage == activeFontLanguage) return;
  // Recorded before the Usable test, so an unusable font is logged once and not at every check for
  // the same language.
  activeFontLanguage = fontLanguage;
  if (font->Usable())
    OnFontChange(*font);
  else
    Log().Error("Font Asset or Material is null.");
}

void LocalizedViewBase::Validate() {
  validationError.clear();
  const Scriptables::LanguageConfig* config = Glossara::Config();
  if (!config) return;
  std::vector<std::string> messages;
  for (const auto& [code, font] : _overridenSpecialFontData)
    for (std::string& message : config->ValidateSpecialFonts(code, font))
      messages.push_back(std::move(message));
  // The line break goes between messages only: "a" and "b" give "a\nb".
  for (size_t i = 0; i < messages.size(); ++i) validationError += (i ? "\n" : "") + messages[i];
}

}  // namespace CorvellaGames::Localization
