/*
 * Queues the analytics module's injections for the phase before the first scene loads. Nothing is
 * injected during the call itself: each hook is a small lambda that the engine runs later, so the
 * call has to come before that phase. Tracely's own hook is registered first, followed by the real
 * back ends and then the null ones.
 */
#include "services/analytics/tracely/AnalyticsStartup.h"

#include "engine/app/StartupHooks.h"
#include "services/analytics/tracely/Tracely.h"
#include "services/analytics/tracely/adjust/AdjustAnalyticsService.h"
#include "services/analytics/tracely/admost/AdmostAnalyticsService.h"
#include "services/analytics/tracely/firebase/FirebaseAnalyticsService.h"
#include "services/analytics/tracely/nulls/NullAnalyticsServices.h"

namespace CorvellaGames::TracelyModule {

void RegisterAnalyticsStartupHooks() {
  // Lives as long as the process and is not cleared by Tracely::ResetForTests, so a test that
  // replays a launch cannot get the hooks registered again through this function.
  static bool registered = false;
  if (registered) return;
  registered = true;
  using engine::StartupHooks;
  using engine::StartupPhase;
  const auto before = StartupPhase::BeforeSceneLoad;
  StartupHooks::Register(before, "Tracely.Inject", [] { Tracely::Inject(); });
  StartupHooks::Register(before, "AdjustAnalyticsService.Inject",
                         [] { AdjustAnalyticsService::Inject(); });
  StartupHooks::Register(before, "FirebaseAnalyticsService.Inject",
                         [] { FirebaseAnalyticsService::Inject(); });
  StartupHooks::Register(before, "AdmostAnalyticsService.Inject",
                         [] { AdmostAnalyticsService::Inject(); });
  StartupHooks::Register(before, "NullServicesAnalyticsService.Inject",
                         [] { NullServicesAnalyticsService::Inject(); });
  StartupHooks::Register(before, "NullGameAnalyticsService.Inject",
                         [] { NullGameAnalyticsService::Inject(); });
  StartupHooks::Register(before, "NullSkyvaneAnalyticsService.Inject",
                         [] { NullSkyvaneAnalyticsService::Inject(); });
  StartupHooks::Register(before, "NullFacebookAnalyticsService.Inject",
                         [] { NullFacebookAnalyticsService::Inject(); });
}

}  // namespace CorvellaGames::TracelyModule
