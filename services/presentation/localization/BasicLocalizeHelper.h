// A text source over a data store (key -> language -> text), for screens that carry their own
// texts: a key missing in the source's language falls back to the default language's text.
// Formatted texts get the right-to-left numeral fix first. Main thread; the store must outlive
// the source (the owner of both keeps them together).
#pragma once

#include <memory>
#include <string>

#include "services/presentation/localization/BaseLocalizeHelper.h"
#include "services/presentation/localization/DataStore.h"

namespace CorvellaGames::Localization {

class BasicLocalizeHelper : public BaseLocalizeHelper {
 public:
  explicit BasicLocalizeHelper(std::shared_ptr<const Scriptables::BaseDataStore> dataStore);

  const std::shared_ptr<const Scriptables::BaseDataStore>& DataStore() const { return dataStore_; }

  bool TryGet(const std::string& key, std::string& text) override;

 protected:
  void LoadData(const std::string&) override { SetIsBusy(false); }
  void UnloadData() override {}
  // Translators may write Arabic-Indic digits in placeholders; the message stands alone.
  void PrepareFormat(std::string& format, size_t argumentCount) override;
  std::string FormatErrorLine(const std::string&, const std::string& message) override {
    return message;
  }

 private:
  std::shared_ptr<const Scriptables::BaseDataStore> dataStore_;
};

}  // namespace CorvellaGames::Localization
