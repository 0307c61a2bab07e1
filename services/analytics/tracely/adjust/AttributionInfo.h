// The attribution record of the Adjust SDK, read through IAttributionInfo. Immutable once
// made; safe on any thread.
#pragma once

#include "platform/adjust/Adjust.h"
#include "services/analytics/tracely/adjust/IAttributionInfo.h"

namespace CorvellaGames::TracelyModule {

// Holds one SDK attribution record by value and answers each interface getter straight from it, so
// callers can keep the object after the SDK's own record is gone.
class AttributionInfo final : public IAttributionInfo {
 public:
  // The record is taken by value and moved in, so a caller passing a temporary pays for no string
  // copies.
  explicit AttributionInfo(platform::adjust::AdjustAttribution record) : r_(std::move(record)) {}
  std::string network() const override { return r_.network; }
  std::string adgroup() const override { return r_.adgroup; }
  std::string campaign() const override { return r_.campaign; }
  std::string creative() const override { return r_.creative; }
  std::string clickLabel() const override { return r_.clickLabel; }
  std::string trackerName() const override { return r_.trackerName; }
  std::string trackerToken() const override { return r_.trackerToken; }
  std::string costType() const override { return r_.costType; }
  // An absent cost stays nullopt here, whereas NullAttribution answers 0.0, so callers must handle
  // both.
  std::optional<double> costAmount() const override { return r_.costAmount; }
  std::string costCurrency() const override { return r_.costCurrency; }
  std::string fbInstallReferrer() const override { return r_.fbInstallReferrer; }

 private:
  platform::adjust::AdjustAttribution r_;
};

}  // namespace CorvellaGames::TracelyModule
