// Cost of a store's open and save beside the key derivation they contain: each of the two
// derives the key anew (PBKDF2-HMAC-SHA1, 1000 iterations); the graph and the cipher must stay
// cheap beside that (open+save at most 1.3 times its two derivations). The store's derivation
// runs on precomputed HMAC states: at most half of OpenSSL's PKCS5_PBKDF2_HMAC_SHA1, and seal
// and open are each reported as a ratio to OpenSSL's derivation timed in the same run. The 100
// mixed entries match the .NET timing in tests/framework/vaulty/interop/VaultyInterop.cs
// ("bench").
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <array>
#include <chrono>
#include <span>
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

using Clock = std::chrono::steady_clock;

std::array<uint8_t, 32> OpenSslDerivation(std::span<const uint8_t> salt) {
  std::array<uint8_t, 32> key{};
  PKCS5_PBKDF2_HMAC_SHA1(kPass.data(), static_cast<int>(kPass.size()), salt.data(),
                         static_cast<int>(salt.size()), Encryptor::kIterations,
                         static_cast<int>(key.size()), key.data());
  return key;
}

// Times one OpenSSL derivation outside the measured time, so that a ratio sees the same load.
Clock::duration TimeOpenSslDerivation(benchmark::State& state) {
  static const std::array<uint8_t, 32> salt{};
  state.PauseTiming();
  const auto t0 = Clock::now();
  benchmark::DoNotOptimize(OpenSslDerivation(salt));
  const auto spent = Clock::now() - t0;
  state.ResumeTiming();
  return spent;
}

void ReportRatio(benchmark::State& state, Clock::duration work, Clock::duration openSsl) {
  state.counters["ratioToOpenSslDerivation"] =
      std::chrono::duration<double>(work).count() / std::chrono::duration<double>(openSsl).count();
}

void BM_KeyDerivation(benchmark::State& state) {
  std::array<uint8_t, 32> salt{};
  Clock::duration work{}, openSsl{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(Encryptor::DeriveKey(kPass, salt));
    work += Clock::now() - t0;
    openSsl += TimeOpenSslDerivation(state);
  }
  ReportRatio(state, work, openSsl);
}
BENCHMARK(BM_KeyDerivation)->Unit(benchmark::kMicrosecond);

void BM_OpenSslKeyDerivation(benchmark::State& state) {
  std::array<uint8_t, 32> salt{};
  for (auto _ : state) benchmark::DoNotOptimize(OpenSslDerivation(salt));
}
BENCHMARK(BM_OpenSslKeyDerivation)->Unit(benchmark::kMicrosecond);

void BM_Seal100MixedEntries(benchmark::State& state) {
  const StoredValues values = MixedEntries();
  std::string error;
  Clock::duration work{}, openSsl{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(VaultyUtils::Seal(values, kPass, error));
    work += Clock::now() - t0;
    openSsl += TimeOpenSslDerivation(state);
  }
  ReportRatio(state, work, openSsl);
}
BENCHMARK(BM_Seal100MixedEntries)->Unit(benchmark::kMicrosecond);

void BM_Open100MixedEntries(benchmark::State& state) {
  std::string error;
  const std::vector<uint8_t> blob = VaultyUtils::Seal(MixedEntries(), kPass, error);
  Clock::duration work{}, openSsl{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    StoredValues values;
    if (!VaultyUtils::Open(blob, kPass, values, error)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(values);
    work += Clock::now() - t0;
    openSsl += TimeOpenSslDerivation(state);
  }
  ReportRatio(state, work, openSsl);
}
BENCHMARK(BM_Open100MixedEntries)->Unit(benchmark::kMicrosecond);

void BM_OpenAndSave100MixedEntries(benchmark::State& state) {
  std::string error;
  std::vector<uint8_t> blob = VaultyUtils::Seal(MixedEntries(), kPass, error);
  std::array<uint8_t, 32> salt{};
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
