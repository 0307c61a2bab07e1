// The inventory's debug page: the standard rows, then one read-only row per inventory entry and
// "RefreshOptionalContainer", which rebuilds them. Main thread.
#pragma once

#include "framework/core/ModuleDebugger.h"
#include "framework/hoardly/Hoardly.h"

namespace CorvellaGames::HoardlyModule {

class HoardlyDebugger : public Kitsmith::ModuleDebugger<HoardlyDebugger, Hoardly, HoardlyConfig> {
 protected:
  void InitializeOptionalParameters() override;

 private:
  friend class Kitsmith::ModuleDebugger<HoardlyDebugger, Hoardly, HoardlyConfig>;
  HoardlyDebugger() = default;
};

}  // namespace CorvellaGames::HoardlyModule
