/*
 * Keeps a process-wide list of named callbacks, each tagged with a phase, and runs those of one
 * phase on request. There is no locking, so calls must not overlap across threads.
 */
#include "engine/app/StartupHooks.h"

#include <exception>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {
struct Entry {
  int id;
  StartupPhase phase;
  std::string name;
  StartupHooks::Hook hook;
};
std::vector<Entry>& Entries() {
  static auto* entries = new std::vector<Entry>();
  return *entries;
}
// Constant-initialized, so it is already 1 when a static initializer in another source file
// registers a hook.
int nextId = 1;
}  // namespace

int StartupHooks::Register(StartupPhase phase, std::string name, Hook hook) {
  int id = nextId++;
  Entries().push_back({id, phase, std::move(name), std::move(hook)});
  return id;
}

void StartupHooks::Unregister(int id) {
  std::erase_if(Entries(), [id](const Entry& e) { return e.id == id; });
}

void StartupHooks::Run(StartupPhase phase) {
  // Running copies lets a hook register or unregister without upsetting the loop; a hook added
  // meanwhile to this phase waits for its next Run, and one removed still runs.
  std::vector<Entry> run;
  for (const Entry& e : Entries())
    if (e.phase == phase) run.push_back(e);
  for (const Entry& e : run) {
    try {
      e.hook();
    } catch (const std::exception& ex) {
      Log::Exception("Start-up hook " + e.name + " threw: " + ex.what());
    } catch (...) {
      Log::Exception("Start-up hook " + e.name + " threw an unknown exception");
    }
  }
}

}  // namespace engine
