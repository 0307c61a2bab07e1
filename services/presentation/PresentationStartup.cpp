#include "services/presentation/PresentationStartup.h"

#include "engine/app/StartupHooks.h"
#include "services/presentation/haptics/Vibrator.h"
#include "services/presentation/localization/Glossara.h"

namespace CorvellaGames::Presentation {

void RegisterPresentationStartupHooks() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  using engine::StartupHooks;
  using engine::StartupPhase;
  StartupHooks::Register(StartupPhase::BeforeSceneLoad, "Vibrator.Inject",
                         [] { VibrationModule::Vibrator::Inject(); });
  StartupHooks::Register(StartupPhase::BeforeSceneLoad, "Glossara.InjectDefault",
                         [] { Localization::Glossara::InjectDefault(); });
}

}  // namespace CorvellaGames::Presentation
