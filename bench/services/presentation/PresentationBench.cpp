// Costs the presentation services add to a frame: starting a pooled sound by enum value (the
// game does this on every tap and verdict) with a frame step, and reading a language file.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSubsystem.h"
#include "services/presentation/audio/Sonwick.h"
#include "services/presentation/localization/LanguageFileParser.h"

enum class SoundFX { Click = 2 };

namespace {

void BM_SonwickPlayByValueAndStepAFrame(benchmark::State& state) {
  engine::Engine engine(engine::EngineOptions{
      .deterministic = true, .frameSeconds = 1.0 / 60, .runStartupHooks = false});
  engine::AudioSubsystem::Install(engine, false);
  engine.Start();
  QW::Sonwick::Sonwick* sonwick = QW::Sonwick::Sonwick::Instance();
  sonwick->PlayThis(SoundFX::Click, nullptr, QW::Sonwick::SoundType::Sfx);  // fills the cache
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        sonwick->PlayThis(SoundFX::Click, nullptr, QW::Sonwick::SoundType::Sfx));
    engine.Step();
  }
  state.counters["sources"] = static_cast<double>(sonwick->EffectSources().size());
}
BENCHMARK(BM_SonwickPlayByValueAndStepAFrame);

void BM_ParseLanguageFile(benchmark::State& state) {
  std::string file;
  for (int i = 0; i < state.range(0); ++i)
    file += "Key" + std::to_string(i) + " = Some translated text with = signs and {0}\n";
  for (auto _ : state)
    benchmark::DoNotOptimize(CorvellaGames::Localization::Utility::LanguageFileParser::Parse(file));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_ParseLanguageFile)->Arg(200)->Arg(2000);

}  // namespace
