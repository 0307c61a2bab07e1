// Common base of the text sources: registers the source with Glossara for language switches,
// keeps its language (stored as "PrefActiveLanguage" whenever it changes) and runs a switch:
// a language that is not offered falls back to the default one, and a switch asked for while a
// load runs is dropped. A source unregisters when it is destroyed, so Glossara never calls a
// source that is gone. Main thread.
#pragma once

#include <string>
#include <vector>

#include "services/presentation/localization/ILocalizeHelper.h"

namespace CorvellaGames::Localization {

class BaseLocalizeHelper : public virtual ILocalizeHelper {
 public:
  BaseLocalizeHelper();
  ~BaseLocalizeHelper() override;
  BaseLocalizeHelper(const BaseLocalizeHelper&) = delete;
  BaseLocalizeHelper& operator=(const BaseLocalizeHelper&) = delete;

  std::string ActiveLanguage() const override { return activeLanguage; }
  void InitializeDefault() override;
  void Change(const std::string& newLanguage) override;
  void ChangeBySystemLanguage(platform::locale::DeviceLanguage language) override;

  // The found text, else the fallback.
  std::string Get(const std::string& key, const std::string& fallback) override;
  // The text (or the fallback) as a composite format with the arguments for {0}, {1}, {2}; a
  // malformed format is logged and gives the fallback formatted with the same arguments.
  std::string GetFormatted(const std::string& key, const std::string& arg0,
                           const std::string& fallback) override;
  std::string GetFormatted(const std::string& key, const std::string& arg0, const std::string& arg1,
                           const std::string& fallback) override;
  std::string GetFormatted(const std::string& key, const std::string& arg0, const std::string& arg1,
                           const std::string& arg2, const std::string& fallback) override;

  bool IsBusy() const { return isBusy; }
  bool IsInitialized() const { return isInitialized; }

 protected:
  // Loads the texts of the language; must clear IsBusy when done.
  virtual void LoadData(const std::string& targetLanguageCode) = 0;
  virtual void UnloadData() = 0;

  // Hooks of GetFormatted: a fix of the format before use, and the error line of a bad one.
  virtual void PrepareFormat(std::string& /*format*/, size_t /*argumentCount*/) {}
  virtual std::string FormatErrorLine(const std::string& format, const std::string& message) {
    return format + ": " + message;
  }

  void SetActiveLanguage(const std::string& language);
  void SetIsBusy(bool busy) { isBusy = busy; }

  bool isInitialized = false;
  std::string activeLanguage;
  std::string targetLanguage;

 private:
  std::string Formatted(const std::string& key, const std::vector<std::string>& args,
                        const std::string& fallback);

  bool isBusy = false;
};

}  // namespace CorvellaGames::Localization
