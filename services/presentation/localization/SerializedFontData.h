// A font for the localized views: the font resource and the material (style) the labels use.
// Usable only when both are named. Plain value.
#pragma once

#include <string>

namespace CorvellaGames::Localization::Models {

struct SerializedFontData {
  std::string FontAsset;     // font resource path, e.g. "Fonts/DejaVuSans"
  std::string FontMaterial;  // the label material (style) name
  bool Usable() const { return !FontAsset.empty() && !FontMaterial.empty(); }
  bool operator==(const SerializedFontData&) const = default;
};

}  // namespace CorvellaGames::Localization::Models
