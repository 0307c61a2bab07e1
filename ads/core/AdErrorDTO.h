// The record of a failed ad operation: the mediation SDK's error code as decimal digits and the
// operation (Load or Display). Made empty (no reason, Unspecified); the service fills both.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/core/AdAction.h"

namespace CorvellaGames::AdlumenModule {

class AdErrorDTO {
 public:
  std::optional<std::string> Reason;  // none until the service sets it
  AdOpError OpType = AdOpError::Unspecified;
};

using AdErrorDTOPtr = std::shared_ptr<AdErrorDTO>;

}  // namespace CorvellaGames::AdlumenModule
