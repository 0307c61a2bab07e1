/*
 * Connects the engine's start, frame and shutdown calls to the audio output.
 */
#include "engine/audio/AudioSubsystem.h"

#include <memory>

#include "engine/app/Engine.h"
#include "engine/audio/AudioEngine.h"
#include "engine/time/Time.h"

namespace engine {

AudioSubsystem* AudioSubsystem::Install(Engine& engine, bool openDevice) {
  if (auto* existing = engine.GetSubsystem<AudioSubsystem>()) return existing;
  auto* audio = engine.AddSubsystem(std::make_unique<AudioSubsystem>(openDevice));
  // An engine that is already running gets the start step here, so the device still opens.
  if (engine.Started()) audio->OnStart();
  return audio;
}

// output is kept as a reference and not owned, so it must outlive the subsystem.
AudioSubsystem::AudioSubsystem(bool openDevice, AudioEngine* output)
    : openDevice_(openDevice), output_(output ? *output : AudioEngine::Main()) {}

void AudioSubsystem::OnStart() {
  if (openDevice_) output_.OpenDevice();
}

void AudioSubsystem::AfterLateUpdate() {
  // Called every frame, with or without a device; Advance itself returns early when one is open.
  output_.Advance(Time::UnscaledDeltaTime());
}

void AudioSubsystem::OnShutdown() {
  output_.CloseDevice();
}

}  // namespace engine
