// The consent module's stored values: the Vaulty store "DataUsageConsentManager" in the
// preferences, opened at first use and saved after every write, so they carry over to the next
// launch. A missing key reads as empty text or an empty map; a damaged store opens empty.
// Main thread.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace CorvellaGames::VaultyModule {
class VaultyPreferences;
}

namespace CorvellaGames::DataUsageConsent {

class ConsentStore {
 public:
  explicit ConsentStore(const std::string& id);
  ~ConsentStore();

  std::string GetText(const std::string& key) const;
  void SetText(const std::string& key, const std::string& value);
  std::map<std::string, bool> GetMap(const std::string& key) const;
  void SetMap(const std::string& key, const std::map<std::string, bool>& value);

 private:
  std::unique_ptr<VaultyModule::VaultyPreferences> store_;
};

}  // namespace CorvellaGames::DataUsageConsent
