/*
 * Gives a field one storable value and one cache id, so that code using either agrees on both.
 */
#include "services/analytics/tunara/TunaraUtility.h"

#include <algorithm>
#include <cctype>

namespace CorvellaGames::TunaraModule {

using Kitsmith::RemoteEnum;
using Kitsmith::RemoteFieldKind;
using Kitsmith::RemoteValue;

RemoteValue TunaraUtility::ExtractValue(const Kitsmith::RemoteField& field) {
  RemoteValue value = field.read ? field.read() : RemoteValue();
  // An enum holding 2 is stored as the integer 2, without its type.
  if (const RemoteEnum* e = value.TryGet<RemoteEnum>())
    return RemoteValue(static_cast<int32_t>(e->value));
  if (field.type.kind == RemoteFieldKind::Text && value.IsNull()) return RemoteValue("");
  return value;
}

bool TunaraUtility::IsBlank(const std::string& text) {
  // An empty text also counts as blank; the unsigned char keeps isspace defined for bytes above
  // 127.
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string TunaraUtility::GetCacheId(const std::string& key, const std::string& assetName,
                                      const std::string& fieldName) {
  // The key is returned untrimmed; a blank one with asset "Shop" and field "Price" gives
  // "Shop_Price".
  if (!IsBlank(key)) return key;
  return assetName + "_" + fieldName;
}

}  // namespace CorvellaGames::TunaraModule
