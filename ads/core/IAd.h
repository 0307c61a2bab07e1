// The contracts of an ad unit, shared by the facade's units and a mediation service's units:
// IAd (every unit), IAdFullScreen (interstitial, rewarded video, app-open) and
// IAdPartialScreen (banner, MREC). Events are the framework's callback lists: any thread may
// add or remove a callback, and units raise every event on the main thread. Units live as long
// as their owner (the module or the service, never destroyed), so plain pointers to them stay
// valid.
#pragma once

#include <optional>
#include <string>

#include "ads/core/AdDTO.h"
#include "ads/core/AdErrorDTO.h"
#include "ads/core/AdRevenueDTO.h"
#include "framework/utilities/CallbackList.h"

namespace CorvellaGames::AdlumenModule {

using AdEvent = Kitsmith::Utilities::CallbackList<>;
using AdDataEvent = Kitsmith::Utilities::CallbackList<AdDTOPtr>;
using AdRevenueEvent = Kitsmith::Utilities::CallbackList<AdDTOPtr, AdRevenueDTOPtr>;
using AdErrorEvent = Kitsmith::Utilities::CallbackList<AdDTOPtr, AdErrorDTOPtr>;
using AdClosedEvent = Kitsmith::Utilities::CallbackList<bool>;

class IAd {
 public:
  virtual ~IAd() = default;

  virtual AdEvent& FailedToLoad() = 0;         // a load ended without an ad
  virtual AdEvent& Loaded() = 0;               // a load ended with an ad
  virtual AdEvent& LoadedStatusChanged() = 0;  // IsLoaded may have changed
  virtual AdDataEvent& Shown() = 0;            // the ad is on screen, with its record
  virtual AdEvent& Clicked() = 0;
  virtual AdDataEvent& AdDataObtained() = 0;          // the record was filled after a load
  virtual AdRevenueEvent& RevenueDataObtained() = 0;  // one paid impression
  virtual AdErrorEvent& ErrorDataObtained() = 0;      // a load or display failed

  virtual bool Enabled() const = 0;
  virtual bool IsLoaded() const = 0;
  virtual bool IsLoading() const = 0;
  virtual bool IsShowing() const = 0;

  // The records of the current ad; null before the first load.
  virtual AdDTOPtr Data() const = 0;
  virtual AdRevenueDTOPtr RevenueData() const = 0;
  virtual AdErrorDTOPtr ErrorData() const = 0;

  // Subscribes to the unit's sources; called once.
  virtual void Initialize() = 0;
  virtual void Load() = 0;
  // Shows the loaded ad with a placement tag (none allowed).
  virtual void Show(const std::optional<std::string>& adTag) = 0;
};

class IAdFullScreen : public IAd {
 public:
  virtual AdEvent& FailedToShow() = 0;
  // The ad left the screen; for a rewarded video: whether the reward was earned.
  virtual AdClosedEvent& Closed() = 0;
};

class IAdPartialScreen : public IAd {
 public:
  virtual AdEvent& Hidden() = 0;
  virtual AdEvent& Destroyed() = 0;
  virtual bool IsDestroyed() const = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
};

}  // namespace CorvellaGames::AdlumenModule
