// Any bytes in the preferences file must load (possibly as empty, the file kept aside) and
// never crash; a round trip of what loaded must save and read back.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/Log.h"
#include "engine/storage/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dir = [] {
    char pattern[] = "/tmp/sj-fuzz-prefs-XXXXXX";
    engine::Log::SetStderrEnabled(false);
    return std::string(mkdtemp(pattern));
  }();
  const std::string path = dir + "/preferences.json";
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  engine::Preferences::UseFile(path);
  engine::Preferences::HasKey("k");
  engine::Preferences::SetInt("fuzz", 1);
  engine::Preferences::Save();
  engine::Preferences::UseFile(path);
  if (engine::Preferences::GetInt("fuzz") != 1) __builtin_trap();
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove(e, ec);
  return 0;
}
