// The values the simulated AppLovin MAX SDK hands to its callers: the start report, the ad
// and error records of every callback, the reward, the banner layout and the enumerations of
// positions and error codes. Plain value types, safe to copy to any thread.
#pragma once

#include <cstdint>
#include <string>

namespace platform::applovin {

// Where an ad view is placed; the MREC's positions are numbered the same way.
enum class BannerPosition : int32_t {
  TopLeft = 0,
  TopCenter = 1,
  TopRight = 2,
  Centered = 3,
  CenterLeft = 4,
  CenterRight = 5,
  BottomLeft = 6,
  BottomCenter = 7,
  BottomRight = 8,
};
using AdViewPosition = BannerPosition;
const char* BannerPositionName(BannerPosition position);

enum class SdkConsentDialogState : int32_t { Unknown = 0, Applies = 1, DoesNotApply = 2 };
const char* ConsentDialogStateName(SdkConsentDialogState state);

struct SdkConfiguration {
  bool IsSuccessfullyInitialized = false;
  SdkConsentDialogState ConsentDialogState = SdkConsentDialogState::Unknown;
  std::string CountryCode;
};

// The SDK's error codes (numeric values are what callers put into error records).
enum class ErrorCode : int32_t {
  Unspecified = -1,
  NoFill = 204,
  AdLoadFailed = -5001,
  NetworkError = -1000,
  NoNetwork = -1009,
  FullscreenAdAlreadyShowing = -23,
  FullscreenAdNotReady = -24,
  DisplayFailed = -4205,
  SdkNotInitialized = -5601,
};

struct AdWaterfallInfo {
  int64_t LatencyMillis = 0;
};

struct AdInfo {
  std::string AdUnitIdentifier;
  std::string AdFormat;  // "REWARDED", "INTER", "APPOPEN", "BANNER", "MREC"
  std::string NetworkName;
  std::string NetworkPlacement;
  std::string Placement;  // the placement tag of the show (empty after a load)
  std::string CreativeIdentifier;
  double Revenue = 0;  // US dollars for one impression
  AdWaterfallInfo WaterfallInfo;
  std::string ToString() const;
};

struct ErrorInfo {
  ErrorCode Code = ErrorCode::Unspecified;
  std::string Message;
  std::string ToString() const;
};

struct Reward {
  std::string Label = "coins";
  int32_t Amount = 1;
  std::string ToString() const;
};

// An ad view's frame in density-independent units.
struct AdViewLayout {
  float x = 0, y = 0, width = 0, height = 0;
};

struct AdViewColor {
  float r = 1, g = 1, b = 1, a = 1;
};

}  // namespace platform::applovin
