// Entry point of soul-judge: the engine's runner with the game's configuration.
#include "engine/app/Runner.h"
#include "engine/audio/AudioSubsystem.h"
#include "engine/tween/TweenSubsystem.h"
#include "engine/window/Presentation.h"

int main(int argc, char** argv) {
  engine::RunnerConfig config;
  config.programName = "soul-judge";
  // config.firstScene: the game's start scene, once it is registered.
  engine::Presentation::DescribeOptions();
  config.configure = [](engine::Engine& engine, const engine::CommandLine& args) {
    // The window (unless headless), the UI's pointer, trigger contacts and --screenshot.
    engine::Presentation::Configure(engine, args, engine::Runner::Headless());
    engine::TweenSubsystem::Install(engine);
    // Headless runs have no sound card to ask for: playback follows the engine clock.
    engine::AudioSubsystem::Install(engine, /*openDevice=*/!engine::Runner::Headless());
  };
  return engine::Runner::Main(argc, argv, config);
}
