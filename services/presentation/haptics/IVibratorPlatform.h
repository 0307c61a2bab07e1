// What a device offers the haptics module. Intensity and sharpness run from 0 to 1; duration is
// in seconds. Every operation answers whether the device took the request. Main thread.
#pragma once

#include "services/presentation/haptics/UIVibration.h"

namespace CorvellaGames::VibrationModule {

class IVibratorPlatform {
 public:
  virtual ~IVibratorPlatform() = default;
  virtual bool CanVibrate() const = 0;
  virtual bool VibrateTransient(float intensity, float sharpness) = 0;
  virtual bool VibrateContinuous(float intensity, float sharpness, float duration) = 0;
  virtual bool VibrateImpactFeedback(UIVibrationType vibrationType) = 0;
  virtual bool VibrateNotificationFeedback(UIVibrationPreset feedback) = 0;
  virtual void StopVibration() = 0;
};

}  // namespace CorvellaGames::VibrationModule
