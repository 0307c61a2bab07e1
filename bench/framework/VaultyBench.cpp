// Cost of a store's open and save beside the key derivation they contain: each of the two
// derives the key anew (PBKDF2-HMAC-SHA1, 1000 iterations); the graph and the cipher must stay
// cheap beside that (open+save at most 1.3 times its two derivations). The 100 mixed entries
// match the .NET timing in tests/framework/vaulty/interop/VaultyInterop.cs ("bench").
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <string>

#include "framework/vaulty/Encryptor.h"
#include "framework/vaulty/GrowableBuffer.h"
#include "framework/vaulty/NrbfReader.h"
#include "framework/vaulty/NrbfWriter.h"
#include "framework/vaulty/Rijndael.h"
#include "framework/vaulty/VaultyUtils.h"

namespace {

using namespace CorvellaGames::VaultyModule;

const std::string kPass(100, 'k');

StoredValues MixedEntries() {
  StoredValues v;
  const int64_t start = DateTime::kUnixEpochTicks + int64_t{1767225600} * 10000000;  // 2026-01-01
  for (int i = 0; i < 100; ++i) {
    const std::string key = "k" + std::to_string(i);
    switch (i % 5) {
      case 0:
        v[key] = int32_t{i};
        break;
      case 1:
        v[key] = i * 0.5;
        break;
      case 2:
        v[key] = "text value " + std::to_string(i);
        break;
      case 3:
        v[key] = (i % 2) == 0;
        break;
      default:
        v[key] = DateTime{start + int64_t{i} * 600000000, DateTimeKind::Utc};
    }
  }
  return v;
}

void BM_KeyDerivation(benchmark::State& state) {
  std::array<uint8_t, 32> salt{};
  for (auto _ : state) benchmark::DoNotOptimize(Encryptor::DeriveKey(kPass, salt));
}
BENCHMARK(BM_KeyDerivation)->Unit(benchmark::kMicrosecond);

void BM_OpenAndSave100MixedEntries(benchmark::State& state) {
  std::string error;
  std::vector<uint8_t> blob = VaultyUtils::Seal(MixedEntries(), kPass, error);
  std::array<uint8_t, 32> salt{};
  using Clock = std::chrono::steady_clock;
  Clock::duration work{}, derivations{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    StoredValues values;
    if (!VaultyUtils::Open(blob, kPass, values, error)) state.SkipWithError(error.c_str());
    blob = VaultyUtils::Seal(values, kPass, error);
    auto t1 = Clock::now();
    // The two derivations the open and the save contain, timed alongside so that both see
    // the same machine load.
    state.PauseTiming();
    benchmark::DoNotOptimize(Encryptor::DeriveKey(kPass, salt));
    benchmark::DoNotOptimize(Encryptor::DeriveKey(kPass, salt));
    auto t2 = Clock::now();
    state.ResumeTiming();
    work += t1 - t0;
    derivations += t2 - t1;
  }
  state.counters["blobBytes"] = static_cast<double>(blob.size());
  state.counters["ratioToItsTwoDerivations"] = std::chrono::duration<double>(work).count() /
                                               std::chrono::duration<double>(derivations).count();
}
BENCHMARK(BM_OpenAndSave100MixedEntries)->Unit(benchmark::kMicrosecond);

void BM_GraphWriteAndRead100MixedEntries(benchmark::State& state) {
  const StoredValues values = MixedEntries();
  std::string error;
  for (auto _ : state) {
    GrowableBuffer buffer;
    NrbfWriter::Write(values, buffer);
    StoredValues back;
    NrbfReader::Read(buffer.WholeBuffer(), back, error);
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_GraphWriteAndRead100MixedEntries)->Unit(benchmark::kMicrosecond);

void BM_Rijndael256Cbc(benchmark::State& state) {
  std::array<uint8_t, 32> key{}, iv{};
  const Rijndael256 cipher(key);
  std::vector<uint8_t> data(static_cast<size_t>(state.range(0)), 0x5a);
  for (auto _ : state) benchmark::DoNotOptimize(cipher.EncryptCbc(iv, data));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Rijndael256Cbc)->Arg(4096)->Unit(benchmark::kMicrosecond);

}  // namespace
