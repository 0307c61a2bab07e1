/*
 * Passes typed reads and writes to one Vaulty store, which saves itself because autosave is on;
 * the empty defaults stand in for missing keys.
 */
#include "services/consent/ConsentStore.h"

#include "framework/vaulty/Vaulty.h"
#include "framework/vaulty/VaultyPreferences.h"

namespace CorvellaGames::DataUsageConsent {

ConsentStore::ConsentStore(const std::string& id)
    : store_(VaultyModule::Vaulty::Preferences(id, /*onError=*/{}, /*autosave=*/true)) {}

// Defined here because the header only forward-declares VaultyPreferences, and unique_ptr needs
// the complete type to delete it.
ConsentStore::~ConsentStore() = default;

std::string ConsentStore::GetText(const std::string& key) const {
  return store_->Get<std::string>(key, "");
}

void ConsentStore::SetText(const std::string& key, const std::string& value) {
  store_->Set(key, value);
}

std::map<std::string, bool> ConsentStore::GetMap(const std::string& key) const {
  return store_->Get<std::map<std::string, bool>>(key, {});
}

void ConsentStore::SetMap(const std::string& key, const std::map<std::string, bool>& value) {
  store_->Set(key, value);
}

}  // namespace CorvellaGames::DataUsageConsent
