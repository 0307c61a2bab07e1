/*
 * Hands the engine named callbacks for its BeforeSceneLoad phase; each one forwards to the
 * injection method of one service.
 */
#include "services/presentation/PresentationStartup.h"

#include "engine/app/StartupHooks.h"
#include "services/presentation/haptics/Vibrator.h"
#include "services/presentation/localization/Glossara.h"
#include "services/presentation/notifications/Bellrin.h"
#include "services/presentation/notifications/samples/SampleNotifications.h"

namespace CorvellaGames::Presentation {

void RegisterPresentationStartupHooks() {
  // The flag lives as long as the process, so a second Engine in the same run does not register
  // the hooks twice. It is a plain bool without a lock, which is why the call belongs on the main
  // thread.
  static bool registered = false;
  if (registered) return;
  registered = true;
  using engine::StartupHooks;
  using engine::StartupPhase;
  StartupHooks::Register(StartupPhase::BeforeSceneLoad, "Vibrator.Inject",
                         [] { VibrationModule::Vibrator::Inject(); });
  StartupHooks::Register(StartupPhase::BeforeSceneLoad, "Glossara.InjectDefault",
                         [] { Localization::Glossara::InjectDefault(); });
  StartupHooks::Register(StartupPhase::BeforeSceneLoad, "Bellrin.Inject",
                         [] { BellrinModule::Bellrin::Inject(); });
  StartupHooks::Register(StartupPhase::BeforeSceneLoad, "SampleNotifications.Inject", [] {
    BellrinModule::Samples::LiveOpsDefaultNotifications::SampleNotifications::Inject();
  });
}

}  // namespace CorvellaGames::Presentation
