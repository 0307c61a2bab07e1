// Base of the user-interface components that show texts in the chosen language: while enabled
// the view follows Glossara's language changes, asks its text source again and puts on the
// font of the language (its own override, the language's special font, or the default font).
// A view binds its keys once, at its first enable, and catches up with changes it missed while
// disabled when it is enabled again. Main thread; a scene component.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "framework/logging/ILog.h"
#include "framework/utilities/CallbackList.h"
#include "services/presentation/localization/ILocalizeHelper.h"
#include "services/presentation/localization/SerializedFontData.h"

namespace CorvellaGames::Localization {

class LocalizedViewBase : public engine::Component {
 public:
  // The view's own fonts per language code (authored; empty in a new view).
  std::map<std::string, Models::SerializedFontData> _overridenSpecialFontData;

  // Glossara's listener: takes the new language, asks the source again, then the font.
  void CheckLanguageChange(const std::string& newLanguage);
  void CheckFontChange();
  virtual void OnFontChange(const Models::SerializedFontData& fontData) = 0;
  virtual void OnLanguageChange() = 0;

  // The checks run when the view is edited; sets validationError (empty when all is well).
  void Validate();
  const std::string& ValidationError() const { return validationError; }

  const std::string& ActiveLanguage() const { return activeLanguage; }
  // The language whose font the view last applied; none for the default or authored font.
  const std::optional<std::string>& ActiveFontLanguage() const { return activeFontLanguage; }

 protected:
  // The subclass binds its keys and sets localizer.
  virtual void Initialize() = 0;
  void OnEnable() override;
  void OnDisable() override;
  CorvellaGames::Utilities::ILog& Log() const;

  bool isInitialized = false;
  ILocalizeHelper* localizer = nullptr;
  std::string validationError;
  std::string activeLanguage;
  std::optional<std::string> activeFontLanguage;

 private:
  Kitsmith::Utilities::ScopedConnection languageChange_;
};

}  // namespace CorvellaGames::Localization
