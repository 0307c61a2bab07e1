// Entry point of soul-judge: the engine's runner with the game's configuration.
#include "engine/app/Runner.h"

int main(int argc, char** argv) {
  engine::RunnerConfig config;
  config.programName = "soul-judge";
  // config.firstScene: the game's start scene, once it is registered.
  return engine::Runner::Main(argc, argv, config);
}
