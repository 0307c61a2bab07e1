// Ties the audio output to the frame loop: with a device (windowed runs) it opens SDL's audio
// at start and closes it at shutdown; without one (headless runs, tests, or no sound card) it
// advances playback by each frame's real length, so clips end on the engine clock.
// Install it once per Engine. Main thread.
#pragma once

#include "engine/app/Subsystem.h"

namespace engine {

class AudioEngine;
class Engine;

class AudioSubsystem final : public Subsystem {
 public:
  // Adds the subsystem unless the engine has one. openDevice: try the sound card at start.
  static AudioSubsystem* Install(Engine& engine, bool openDevice = false);

  explicit AudioSubsystem(bool openDevice, AudioEngine* output = nullptr);

  const char* Name() const override { return "Audio"; }
  void OnStart() override;
  void AfterLateUpdate() override;
  void OnShutdown() override;

 private:
  bool openDevice_;
  AudioEngine& output_;
};

}  // namespace engine
