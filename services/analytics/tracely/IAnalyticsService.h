// The contract of an analytics back end of Tracely. Back ends register with the module at
// start-up; the module calls Initialize once after consent. SendCustom never throws and may be
// called at any time, also before the back end has started (each back end says whether it
// sends at once or holds the event). Main thread. Back ends live for the whole run.
#pragma once

#include <optional>
#include <string>

#include "framework/analytics/AnalyticsParameters.h"
#include "framework/core/IAsyncInitialize.h"

namespace CorvellaGames::TracelyModule {

using Kitsmith::Analytics::AnalyticsParameters;
using Kitsmith::Analytics::AnalyticsValue;

class IAnalyticsService : public Kitsmith::IAsyncInitialize {
 public:
  // Starts the back end; only the module calls it.
  virtual void Initialize() = 0;
  // Sends one event under the back end's token for eventName.
  virtual void SendCustom(const std::string& eventName,
                          const std::optional<AnalyticsParameters>& parameters = std::nullopt) = 0;
  // The back end is initialized.
  virtual bool Ready() const = 0;
};

}  // namespace CorvellaGames::TracelyModule
