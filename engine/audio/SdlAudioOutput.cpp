/*
 * Opens an SDL device whose callback asks the engine for each block of sound. Open starts SDL's
 * audio subsystem, then the device, and then unpauses it; Close undoes this in reverse and may be
 * called repeatedly.
 */
#include "engine/audio/SdlAudioOutput.h"

#include <SDL.h>

#include "engine/audio/AudioEngine.h"

namespace engine {

bool SdlAudioOutput::Open(std::string* error) {
  if (device_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  subsystemStarted_ = true;
  SDL_AudioSpec want{};
  want.freq = AudioEngine::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = AudioEngine::kChannels;
  want.samples = 512;  // about 10 ms: low latency without starving the callback
  want.callback = &SdlAudioOutput::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the hardware wants behind our back.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    if (error) *error = SDL_GetError();
    // Balances the successful init above, so a failed Open holds nothing and can be tried again.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
    return false;
  }
  // SDL opens devices paused. The callback can run from here on, even before Open returns.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioOutput::Close() {
  if (device_) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (subsystemStarted_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
  }
}

void SdlAudioOutput::Callback(void* self, uint8_t* stream, int length) {
  auto* output = static_cast<SdlAudioOutput*>(self);
  // length is in bytes: 4096 bytes are 512 frames of two 4-byte floats.
  const size_t frames = size_t(length) / (sizeof(float) * AudioEngine::kChannels);
  output->engine_.Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
