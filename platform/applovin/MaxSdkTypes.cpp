/*
 * Turns the SDK's enumerations and records into text. Enumerators map to string literals that
 * callers need not free, while records are formatted into new strings.
 */
#include "platform/applovin/MaxSdkTypes.h"

#include <fmt/format.h>

namespace platform::applovin {

const char* BannerPositionName(BannerPosition position) {
  switch (position) {
    case BannerPosition::TopLeft:
      return "TopLeft";
    case BannerPosition::TopCenter:
      return "TopCenter";
    case BannerPosition::TopRight:
      return "TopRight";
    case BannerPosition::Centered:
      return "Centered";
    case BannerPosition::CenterLeft:
      return "CenterLeft";
    case BannerPosition::CenterRight:
      return "CenterRight";
    case BannerPosition::BottomLeft:
      return "BottomLeft";
    case BannerPosition::BottomCenter:
      return "BottomCenter";
    case BannerPosition::BottomRight:
      return "BottomRight";
  }
  // Reached only by a number outside the enumerators, such as 9 cast to BannerPosition.
  return "Unknown";
}

const char* ConsentDialogStateName(SdkConsentDialogState state) {
  switch (state) {
    case SdkConsentDialogState::Applies:
      return "Applies";
    case SdkConsentDialogState::DoesNotApply:
      return "DoesNotApply";
    // Leaves the switch to share the final return, so an out-of-range value reads the same as a
    // real Unknown.
    case SdkConsentDialogState::Unknown:
      break;
  }
  return "Unknown";
}

// Revenue prints without rounding to cents: 0.014 stays 0.014.
std::string AdInfo::ToString() const {
  return fmt::format(
      "[AdInfo adUnitIdentifier: {}, adFormat: {}, networkName: {}, networkPlacement: {}, "
      "creativeIdentifier: {}, placement: {}, revenue: {}, latencyMillis: {}]",
      AdUnitIdentifier, AdFormat, NetworkName, NetworkPlacement, CreativeIdentifier, Placement,
      Revenue, WaterfallInfo.LatencyMillis);
}

std::string ErrorInfo::ToString() const {
  // fmt does not format a scoped enum by itself, hence the cast; NoFill prints as code 204.
  return fmt::format("[ErrorInfo code: {}, message: {}]", static_cast<int32_t>(Code), Message);
}

std::string Reward::ToString() const {
  // The amount comes first, so a default Reward gives "Reward: 1 coins".
  return fmt::format("Reward: {} {}", Amount, Label);
}

}  // namespace platform::applovin
