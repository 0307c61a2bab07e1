#include "framework/utilities/SettingsAssets.h"

#include <fstream>
#include <mutex>
#include <sstream>

namespace CorvellaGames::Kitsmith::Utilities {
namespace {

std::optional<std::string> ReadResource(std::string_view path) {
  std::string file = std::string(SJ_SOURCE_DIR) + "/data/" + std::string(path) + ".json";
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::mutex& ReaderMutex() {
  static std::mutex* m = new std::mutex();
  return *m;
}

SettingsAssets::Reader& CurrentReader() {
  static SettingsAssets::Reader* reader = new SettingsAssets::Reader();
  return *reader;
}

}  // namespace

std::optional<std::string> SettingsAssets::ReadText(std::string_view path) {
  Reader reader;
  {
    std::lock_guard lock(ReaderMutex());
    reader = CurrentReader();
  }
  return reader ? reader(path) : ReadResource(path);
}

SettingsAssets::Reader SettingsAssets::SetReader(Reader reader) {
  std::lock_guard lock(ReaderMutex());
  Reader previous = std::move(CurrentReader());
  CurrentReader() = std::move(reader);
  return previous;
}

}  // namespace CorvellaGames::Kitsmith::Utilities
