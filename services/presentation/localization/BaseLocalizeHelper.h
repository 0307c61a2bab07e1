// Common base of the text sources: registers the source with Glossara for language switches,
// keeps its language (stored as "PrefActiveLanguage" whenever it changes) and runs a switch:
// a language that is not offered falls back to the default one, and a switch asked for while a
// load runs is dropped. A source unregisters when it is destroyed, so Glossara never calls a
// source that is gone. Main thread.
#pragma once

#include <string>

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

  bool IsBusy() const { return isBusy; }
  bool IsInitialized() const { return isInitialized; }

 protected:
  // Loads the texts of the language; must clear IsBusy when done.
  virtual void LoadData(const std::string& targetLanguageCode) = 0;
  virtual void UnloadData() = 0;

  void SetActiveLanguage(const std::string& language);
  void SetIsBusy(bool busy) { isBusy = busy; }

  bool isInitialized = false;
  std::string activeLanguage;
  std::string targetLanguage;

 private:
  bool isBusy = false;
};

}  // namespace CorvellaGames::Localization
