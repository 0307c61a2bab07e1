// Entry point of soul-judge: the engine's runner with the game's configuration.
#include "ads/applovin/MediationServiceSelection.h"
#include "ads/core/AdsStartup.h"
#include "engine/app/Application.h"
#include "engine/app/Runner.h"
#include "engine/app/StartupHooks.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/tween/TweenSubsystem.h"
#include "engine/window/Presentation.h"
#include "framework/core/KitsmithStartup.h"
#include "framework/hoardly/HoardlyStartup.h"
#include "game/app/AppScenes.h"
#include "game/app/RemoteConfigModel.h"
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
  // The start scene brings the SDK up and enters "MainScene".
  AppScenes::RegisterAppScenes();
  config.firstScene = AppScenes::kStartScene;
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
  // The game's remote-settable assets, findable by the remote-settings module.
  RemoteConfig::RemoteConfigModel::RegisterStartupHooks();
  // Windowed runs show due local notifications as a card at the top of the screen.
  engine::StartupHooks::Register(engine::StartupPhase::AfterSceneLoad, "NotificationToast.Install",
                                 [] {
                                   if (!engine::Runner::Headless())
                                     platform::android::NotificationToast::Install();
                                 });
  // The mediation service that Config/MediationServiceSelection chooses (AppLovin by default).
  CorvellaGames::AdlumenModule::Services::RegisterMediationServiceStartupHooks();
  // The ad module: the mediation service named by AdlumenConfig.MediationService ("Dummy" for
  // the dummy service) registers, then the module's debug page and remote settings.
  CorvellaGames::AdlumenModule::RegisterAdsStartupHooks();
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
