// Bellrin's page in the debug console: the framework's rows and three optional buttons (log
// the stored list, validate it, cancel every scheduled notification). Main thread.
#pragma once

#include "framework/core/ModuleDebugger.h"

namespace CorvellaGames::BellrinModule {

class Bellrin;
class BellrinConfig;

class BellrinDebugger : public Kitsmith::ModuleDebugger<BellrinDebugger, Bellrin, BellrinConfig> {
 protected:
  void InitializeOptionalParameters() override;

 private:
  friend class Kitsmith::ModuleDebugger<BellrinDebugger, Bellrin, BellrinConfig>;
  BellrinDebugger() = default;
};

}  // namespace CorvellaGames::BellrinModule
