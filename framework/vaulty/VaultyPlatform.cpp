/*
 * Supplies preferences, the data folder, worker threads and the main-thread queue behind static
 * calls. Preferences sit in an in-process map that is reached only under one mutex.
 */
#include "framework/vaulty/VaultyPlatform.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>

#include "engine/MainThread.h"

namespace CorvellaGames::VaultyModule {
namespace {

std::mutex& Mutex() {
  static std::mutex* m = new std::mutex();
  return *m;
}

std::map<std::string, std::string>& Prefs() {
  static auto* prefs = new std::map<std::string, std::string>();
  return *prefs;
}

}  // namespace

std::string VaultyPlatform::GetPreference(const std::string& key) {
  std::lock_guard lock(Mutex());
  auto it = Prefs().find(key);
  // Returns a copy, which stays valid after the lock is released and another thread changes the
  // entry.
  return it == Prefs().end() ? std::string() : it->second;
}

void VaultyPlatform::SetPreference(const std::string& key, const std::string& value) {
  std::lock_guard lock(Mutex());
  Prefs()[key] = value;
}

void VaultyPlatform::SavePreferences() {}

std::string VaultyPlatform::PersistentDataPath() {
  // An empty XDG_DATA_HOME counts as unset and falls through to HOME, then to the current folder.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::string(xdg) + "/soul-judge";
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.local/share/soul-judge";
}

void VaultyPlatform::RunOnWorker(std::function<void()> work) {
  // Nothing can join a detached thread, so the work must own all it uses, and an exception leaving
  // it ends the process.
  std::thread(std::move(work)).detach();
}

void VaultyPlatform::PostToMainThread(std::function<void()> work) {
  engine::MainThread::Post(std::move(work));
}

}  // namespace CorvellaGames::VaultyModule
