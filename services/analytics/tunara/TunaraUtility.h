// The storable form and the cache id of a remote field, shared by the module, its providers and
// the debug page. Pure functions; any thread.
#pragma once

#include <string>

#include "framework/core/RemoteSetting.h"

namespace CorvellaGames::TunaraModule {

class TunaraUtility {
 public:
  // An enum as its Int32 value (also under JSON), a structure as its JSON text, an empty text
  // as "", anything else as the field holds it.
  static Kitsmith::RemoteValue ExtractValue(const Kitsmith::RemoteField& field);
  // The key when it is not blank, else the asset's name + "_" + the field's name.
  static std::string GetCacheId(const std::string& key, const std::string& assetName,
                                const std::string& fieldName);
  static bool IsBlank(const std::string& text);
};

}  // namespace CorvellaGames::TunaraModule
