#include "engine/app/ShutdownHooks.h"

#include <exception>
#include <mutex>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {

struct Entry {
  int id;
  std::string name;
  ShutdownHooks::Stop stop;
};

struct Registry {
  std::mutex mutex;  // guards entries; Run holds runMutex instead while the stops run
  std::recursive_mutex runMutex;
  std::vector<Entry> entries;
  int nextId = 1;
};

Registry& R() {
  static Registry* registry = new Registry();  // owners unregister from static destructors
  return *registry;
}

}  // namespace

int ShutdownHooks::Register(std::string name, Stop stop) {
  std::lock_guard lock(R().mutex);
  int id = R().nextId++;
  R().entries.push_back(Entry{id, std::move(name), std::move(stop)});
  return id;
}

void ShutdownHooks::Unregister(int id) {
  // Waits for a Run in progress, so a stop never runs on an owner that is being destroyed.
  std::lock_guard running(R().runMutex);
  std::lock_guard lock(R().mutex);
  std::erase_if(R().entries, [id](const Entry& e) { return e.id == id; });
}

void ShutdownHooks::Run() {
  std::lock_guard running(R().runMutex);
  std::vector<Entry> entries;
  {
    std::lock_guard lock(R().mutex);
    entries = R().entries;
  }
  for (const Entry& e : entries) {
    try {
      if (e.stop) e.stop();
    } catch (const std::exception& ex) {
      Log::Exception("Stopping " + e.name + " threw: " + ex.what());
    } catch (...) {
      Log::Exception("Stopping " + e.name + " threw an unknown exception");
    }
  }
}

}  // namespace engine
