// The remote-settings module's debug page: the standard rows, one Ready row per provider and
// the buttons that log the recorded defaults and the cache. Main thread.
#pragma once

#include "framework/core/ModuleDebugger.h"
#include "services/analytics/tunara/Tunara.h"

namespace CorvellaGames::TunaraModule {

class TunaraDebugger : public Kitsmith::ModuleDebugger<TunaraDebugger, Tunara, TunaraConfig> {
 public:
  // The lines the two buttons log, one per entry ("{0} = {1}").
  static std::vector<std::string> DefaultVariableLines();
  static std::vector<std::string> CachedVariableLines();

 protected:
  void InitializeRequiredParameters() override;
  void InitializeOptionalParameters() override;

 private:
  friend class Kitsmith::ModuleDebugger<TunaraDebugger, Tunara, TunaraConfig>;
  TunaraDebugger() = default;
};

}  // namespace CorvellaGames::TunaraModule
