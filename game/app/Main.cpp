// Entry point of soul-judge: the engine's runner with the game's configuration.
#include "ads/applovin/MediationServiceSelection.h"
#include "engine/app/Application.h"
#include "engine/app/Runner.h"
#include "engine/app/StartupHooks.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/tween/TweenSubsystem.h"
#include "engine/window/Presentation.h"
#include "framework/core/KitsmithStartup.h"
#include "framework/hoardly/HoardlyStartup.h"
#include "platform/android/NotificationToast.h"
#include "platform/applovin/MaxAdOverlay.h"
#include "platform/review/ReviewDialog.h"
#include "services/analytics/tracely/AnalyticsStartup.h"
#include "services/analytics/tunara/TunaraStartup.h"
#include "services/consent/ConsentStartup.h"
#include "services/presentation/PresentationStartup.h"

int main(int argc, char** argv) {
  engine::RunnerConfig config;
  config.programName = "soul-judge";
  // config.firstScene: the game's start scene, once it is registered.
  engine::Presentation::DescribeOptions();
  // The SDK's start-up hooks: managers, network clock, bridges, haptics, localization, the
  // regulation lookup, the consent service, analytics, the inventory and the remote settings
  // with their providers. They run in the engine's three start-up phases.
  CorvellaGames::Kitsmith::RegisterKitsmithStartupHooks();
  CorvellaGames::Presentation::RegisterPresentationStartupHooks();
  CorvellaGames::DataUsageConsent::RegisterConsentStartupHooks();
  CorvellaGames::TracelyModule::RegisterAnalyticsStartupHooks();
  CorvellaGames::HoardlyModule::RegisterHoardlyStartupHooks();
  CorvellaGames::TunaraModule::RegisterTunaraStartupHooks();
  // Windowed runs show due local notifications as a card at the top of the screen.
  engine::StartupHooks::Register(engine::StartupPhase::AfterSceneLoad, "NotificationToast.Install",
                                 [] {
                                   if (!engine::Runner::Headless())
                                     platform::android::NotificationToast::Install();
                                 });
  // The mediation service that Config/MediationServiceSelection chooses (AppLovin by default).
  CorvellaGames::AdlumenModule::Services::RegisterMediationServiceStartupHooks();
  config.configure = [](engine::Engine& engine, const engine::CommandLine& args) {
    // The window (unless headless), the UI's pointer, trigger contacts and --screenshot.
    engine::Presentation::Configure(engine, args, engine::Runner::Headless());
    engine::TweenSubsystem::Install(engine);
    // Headless runs have no sound card to ask for: playback follows the engine clock.
    engine::AudioSubsystem::Install(engine, /*openDevice=*/!engine::Runner::Headless());
    // Windowed runs show the in-app review as a card the player answers.
    if (!engine::Runner::Headless())
      platform::review::ReviewDialog::Install(engine::Application::ProductName());
    // Windowed runs show the simulated ad SDK's full-screen ads for the player to watch.
    if (!engine::Runner::Headless()) platform::applovin::MaxAdOverlay::Install();
  };
  return engine::Runner::Main(argc, argv, config);
}
