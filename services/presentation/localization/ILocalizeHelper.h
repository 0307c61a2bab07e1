// The contract of a text source of the localization module: it holds one language at a time,
// switches on request and answers look-ups by key, with the caller's fallback when a key is
// missing. ILocalizeService is the module's one main source, which also announces changes.
// Main thread.
#pragma once

#include <string>

#include "platform/locale/SystemLanguage.h"

namespace CorvellaGames::Localization {

class ILocalizeHelper {
 public:
  virtual ~ILocalizeHelper() = default;
  virtual std::string ActiveLanguage() const = 0;
  virtual void InitializeDefault() = 0;
  virtual void Change(const std::string& code) = 0;
  virtual void ChangeBySystemLanguage(platform::locale::DeviceLanguage language) = 0;
  virtual std::string Get(const std::string& key, const std::string& fallback) = 0;
  virtual std::string GetFormatted(const std::string& key, const std::string& arg0,
                                   const std::string& fallback) = 0;
  virtual std::string GetFormatted(const std::string& key, const std::string& arg0,
                                   const std::string& arg1, const std::string& fallback) = 0;
  virtual std::string GetFormatted(const std::string& key, const std::string& arg0,
                                   const std::string& arg1, const std::string& arg2,
                                   const std::string& fallback) = 0;
  // True with the text when the key is there.
  virtual bool TryGet(const std::string& key, std::string& text) = 0;
};

class ILocalizeService : public virtual ILocalizeHelper {
 public:
  // Raises Glossara's OnLanguageChange once the service holds the new language.
  virtual void InvokeLanguageChangeWhenReady() = 0;
};

}  // namespace CorvellaGames::Localization
