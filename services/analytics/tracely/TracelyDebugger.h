// Tracely's page in the debug console: the framework's rows plus one read-only row per
// registered back end (its Ready) as registered when the page is built. Main thread.
#pragma once

#include "framework/core/ModuleDebugger.h"

namespace CorvellaGames::TracelyModule {

class Tracely;
class TracelyConfig;

class TracelyDebugger : public Kitsmith::ModuleDebugger<TracelyDebugger, Tracely, TracelyConfig> {
 protected:
  void InitializeRequiredParameters() override;
  void InitializeOptionalParameters() override {}

 private:
  friend class Kitsmith::ModuleDebugger<TracelyDebugger, Tracely, TracelyConfig>;
  TracelyDebugger() = default;
};

}  // namespace CorvellaGames::TracelyModule
