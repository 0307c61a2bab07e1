/*
 * Hands out settings text from an installed reader or, when none is set, from the engine's
 * resources. SetReader swaps the shared reader and ReadText copies it, both under one mutex.
 */
#include "framework/utilities/SettingsAssets.h"

#include <mutex>

#include "engine/Log.h"
#include "engine/resources/Resources.h"

namespace CorvellaGames::Kitsmith::Utilities {
namespace {

std::optional<std::string> ReadResource(std::string_view path) {
  auto asset = engine::Resources::LoadText(path);
  if (!asset) return std::nullopt;
  return std::move(asset->text);
}

// Allocated once and not deleted, as in CurrentReader, so both outlive static destructors that may
// still read settings during exit.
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
  // The copy runs after the lock is released, so a reader may itself call ReadText or SetReader
  // without deadlocking.
  return reader ? reader(path) : ReadResource(path);
}

void SettingsAssets::ReportInvalid(std::string_view path, std::string_view why,
                                   std::string_view instead) {
  engine::Log::Error("Settings asset \"" + engine::Log::Escape(path) + "\" is invalid: " +
                     engine::Log::Escape(why) + "; " + std::string(instead) + ".");
}

SettingsAssets::Reader SettingsAssets::SetReader(Reader reader) {
  std::lock_guard lock(ReaderMutex());
  Reader previous = std::move(CurrentReader());
  CurrentReader() = std::move(reader);
  return previous;
}

}  // namespace CorvellaGames::Kitsmith::Utilities
