/*
 * Shows a term's translation in the object's ui::Text. SetTerm, OnEnable and, while the component
 * is enabled, each language change lead to OnLocalize, which leaves the text alone when the lookup
 * finds nothing.
 */
#include "engine/localization/Localize.h"

#include "engine/localization/LocalizationManager.h"
#include "engine/ui/Text.h"

namespace engine::localization {

void Localize::SetTerm(std::string term) {
  term_ = std::move(term);
  OnLocalize();
}

std::optional<std::string> Localize::Translation() const {
  if (term_.empty()) return std::nullopt;
  return LocalizationManager::TryGetTranslation(term_);
}

void Localize::OnLocalize() {
  std::optional<std::string> translation = Translation();
  if (!translation) return;
  if (ui::Text* text = GetComponent<ui::Text>()) text->text = *translation;
}

void Localize::OnEnable() {
  // The lambda holds a raw this, so OnDisable has to end the subscription.
  languageChanged_ = LocalizationManager::LanguageChanged().Subscribe([this] { OnLocalize(); });
  // Catches up with language changes missed while disabled.
  OnLocalize();
}

void Localize::OnDisable() {
  languageChanged_.Disconnect();
}

}  // namespace engine::localization
