// A language the localization module can offer: its identifier code ("en", "zh-TW"), its
// English name and its native name. Plain value; the language settings list them.
#pragma once

#include <string>

namespace CorvellaGames::Localization::Models {

struct Locale {
  std::string code;
  std::string name;        // English name, e.g. "Arabic"
  std::string nativeName;  // e.g. "العربية"
  bool operator==(const Locale&) const = default;
};

}  // namespace CorvellaGames::Localization::Models

namespace CorvellaGames::Localization::Extensions {

// Locale accessors that give the empty text for a missing locale.
inline std::string Code(const Models::Locale* locale) {
  return locale ? locale->code : "";
}
inline std::string Name(const Models::Locale* locale) {
  return locale ? locale->name : "";
}
inline std::string NativeName(const Models::Locale* locale) {
  return locale ? locale->nativeName : "";
}

}  // namespace CorvellaGames::Localization::Extensions
