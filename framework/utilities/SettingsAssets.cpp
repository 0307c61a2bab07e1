#include "framework/utilities/SettingsAssets.h"

#include <mutex>

#include "engine/resources/Resources.h"

namespace CorvellaGames::Kitsmith::Utilities {
namespace {

std::optional<std::string> ReadResource(std::string_view path) {
  auto asset = engine::Resources::LoadText(path);
  if (!asset) return std::nullopt;
  return std::move(asset->text);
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
