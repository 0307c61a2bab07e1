// The ad module's page in the debug console: whether the mediation service is ready, each
// facade unit's state and settings, the last ad and revenue record each unit reported, the
// revenue analytics settings, and buttons that load, show, hide and destroy ads with a test
// tag. Built once by the framework (5 s after set-up, when the console runs); records reported
// before that are not shown. Main thread; one instance, never destroyed.
#pragma once

#include <optional>
#include <string>

#include "ads/core/AdDTO.h"
#include "ads/core/AdRevenueDTO.h"
#include "framework/core/ModuleDebugger.h"

namespace CorvellaGames::AdlumenModule {

class Adlumen;
class AdlumenConfig;

class AdlumenDebugger : public Kitsmith::ModuleDebugger<AdlumenDebugger, Adlumen, AdlumenConfig> {
 public:
  // The tag the Show buttons pass (none: no tag).
  static std::optional<std::string>& TestTag();

  // The latest records of one kind.
  struct Captured {
    AdDTOPtr ad;
    AdRevenueDTOPtr revenue;
  };
  Captured banner, interstitial, rewardedVideo, appOpen, mrec;

  // Builds both groups of rows now (tests; the framework builds them after its delay).
  void BuildNow() {
    InitializeRequiredParameters();
    InitializeOptionalParameters();
  }

 protected:
  void InitializeRequiredParameters() override;
  void InitializeOptionalParameters() override;

 private:
  friend class Kitsmith::ModuleDebugger<AdlumenDebugger, Adlumen, AdlumenConfig>;
  AdlumenDebugger() = default;
};

}  // namespace CorvellaGames::AdlumenModule
