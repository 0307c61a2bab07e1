/*
 * Guards the record readers, so an array or number fails before any key lookup.
 */
#include "game/gameplay/DataReadError.h"

namespace level_json {

void ExpectObject(const nlohmann::json& json) {
  if (!json.is_object())
    throw DataReadError("", std::string("expected an object, found ") + json.type_name());
}

}  // namespace level_json
