// A Vaulty store kept in one stored preference: the sealed blob as standard Base64 text under
// the store's id. Save writes the text and then flushes the preferences to disk. Threads and
// lifetime as Vaulty.
#pragma once

#include "framework/vaulty/Vaulty.h"

namespace CorvellaGames::VaultyModule {

class VaultyPreferences : public Vaulty {
 public:
  VaultyPreferences(std::string id, VaultyErrorHandler onError, bool autoSave);

  // Opens the Base64 text read from the preference; empty text keeps the empty map.
  void OpenText(const std::string& text);
  void Save() override;
};

}  // namespace CorvellaGames::VaultyModule
