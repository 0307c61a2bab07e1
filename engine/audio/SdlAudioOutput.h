// The SDL2 audio device behind AudioEngine: opens the default output as 48 kHz stereo float
// and pulls the engine's mix from SDL's audio thread. Opened and closed on the main thread;
// closing waits for a running callback to return.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class AudioEngine;

class SdlAudioOutput {
 public:
  explicit SdlAudioOutput(AudioEngine& engine) : engine_(engine) {}
  ~SdlAudioOutput() { Close(); }
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // False with *error when SDL has no audio or the device will not open.
  bool Open(std::string* error);
  void Close();
  bool IsOpen() const { return device_ != 0; }

 private:
  static void Callback(void* self, uint8_t* stream, int length);

  AudioEngine& engine_;
  uint32_t device_ = 0;
  bool subsystemStarted_ = false;
};

}  // namespace engine
