// The localization module's main text source: one language file per code among the app's
// read-only data, copied to persistent storage whenever its MD5 differs from the one recorded
// at the last copy (or the copy is gone), then read as "key = text" lines. Holds one language
// at a time. Main thread; a copy blocks until the packaged file has been read.
#pragma once

#include <map>
#include <string>

#include "services/presentation/localization/BaseLocalizeHelper.h"

namespace CorvellaGames::Localization {

class DefaultLocalizeService : public BaseLocalizeHelper, public ILocalizeService {
 public:
  DefaultLocalizeService() = default;

  void ImportLanguage(const std::string& languageCode, const std::string& md5Hash);

  bool TryGet(const std::string& key, std::string& text) override;
  void InvokeLanguageChangeWhenReady() override;

  const std::map<std::string, std::string>& Translations() const { return translations; }

 protected:
  void LoadData(const std::string& targetLanguageCode) override;
  void UnloadData() override {}

 private:
  std::map<std::string, std::string> translations;
};

}  // namespace CorvellaGames::Localization
