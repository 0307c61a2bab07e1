// A show-frequency cap (the facade's interstitial and app-open units) and the load-retry count
// (all five facade units). Main thread.
#pragma once

#include <chrono>
#include <cstdint>

#include "framework/utilities/CallbackList.h"

namespace CorvellaGames::AdlumenModule {

class IAdCapHandler {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  virtual ~IAdCapHandler() = default;

  // A show was refused or failed while the cap ran.
  virtual Kitsmith::Utilities::CallbackList<>& Capped() = 0;
  // Cooldown() > 0.
  virtual bool IsCapped() const = 0;
  // Seconds from DateTimeUtility::UtcNow to NextShowTime; negative once it has passed.
  virtual double Cooldown() const = 0;
  virtual TimePoint NextShowTime() const = 0;
  virtual void SetNextShowTime(TimePoint time) = 0;
};

class IAdLoadRetryHandler {
 public:
  virtual ~IAdLoadRetryHandler() = default;
  // Failed loads since the last successful one.
  virtual int32_t RetryAttempt() const = 0;
  virtual void SetRetryAttempt(int32_t attempt) = 0;
};

}  // namespace CorvellaGames::AdlumenModule
