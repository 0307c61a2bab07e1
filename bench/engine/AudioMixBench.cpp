// Mixing 32 playing sources for 10 ms of 48 kHz stereo (target: under 0.5 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVoice.h"

// Everything before the timed loop is setup. The voices hold a pointer to the engine, so they are
// declared after it and destroyed before it.
static void BM_Mix32SourcesFor10Ms(benchmark::State& state) {
  engine::AudioEngine engine;
  auto mixer = engine::AudioMixer::Create("Bench");
  auto sfx = mixer->AddGroup("SFX", nullptr, -6.f);
  auto music = mixer->AddGroup("Music", nullptr, -3.f);
  // Two seconds of each clip; the stereo one has two interleaved samples per frame.
  std::vector<float> mono(44100 * 2), stereo(48000 * 2 * 2);
  for (size_t i = 0; i < mono.size(); ++i) mono[i] = std::sin(float(i) * 0.05f);
  for (size_t i = 0; i < stereo.size(); ++i) stereo[i] = std::sin(float(i) * 0.03f);
  auto monoClip = engine::AudioClip::Create("mono", 1, 44100, mono);
  auto stereoClip = engine::AudioClip::Create("stereo", 2, 48000, stereo);
  std::vector<std::unique_ptr<engine::AudioVoice>> voices;
  for (int i = 0; i < 32; ++i) {
    auto voice = std::make_unique<engine::AudioVoice>(&engine);
    voice->SetClip(i % 2 ? monoClip : stereoClip);
    // Multiples of 3 go to music: 11 voices there, 21 in sfx.
    voice->SetOutput(i % 3 ? sfx : music);
    // Runs from 0.95 to 1.043 and skips 1.0: voice 16 gets 0.998, voice 17 gets 1.001.
    voice->SetPitch(0.95f + 0.003f * float(i));  // resampling on every voice
    // Without looping, the two-second clips would run out after roughly 200 iterations.
    voice->SetLoop(true);
    voice->Play();
    voices.push_back(std::move(voice));
  }
  // A hundredth of a second: 480 frames at 48 kHz, so 960 floats in out.
  constexpr size_t kFrames = engine::AudioEngine::kSampleRate / 100;
  std::vector<float> out(kFrames * 2);
  for (auto _ : state) {
    engine.Render(out.data(), kFrames);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_Mix32SourcesFor10Ms)->Unit(benchmark::kMicrosecond);
