/*
 * Holds two pieces of process-wide state: an atomic pointer to the provided module, and a map from
 * asset name to resolver guarded by a mutex. Reading the pointer takes no lock, since the release
 * store in Provide pairs with the acquire load in Get. WhenReady forwards to that module or
 * answers at once, and FindAsset runs the resolver stored by AddAsset.
 */
#include "framework/core/RemoteSettingsGate.h"

#include <atomic>
#include <map>
#include <mutex>

namespace CorvellaGames::Kitsmith {
namespace {

std::atomic<IRemoteSettings*>& Slot() {
  static std::atomic<IRemoteSettings*> slot{nullptr};
  return slot;
}

struct Directory {
  std::mutex mutex;
  std::map<std::string, RemoteSettingsGate::AssetResolver> resolvers;
};

Directory& Assets() {
  static auto* directory = new Directory();  // never destroyed: hooks may run at exit
  return *directory;
}

}  // namespace

IRemoteSettings* RemoteSettingsGate::Get() {
  return Slot().load(std::memory_order_acquire);
}

void RemoteSettingsGate::Provide(IRemoteSettings* remoteSettings) {
  Slot().store(remoteSettings, std::memory_order_release);
}

void RemoteSettingsGate::WhenReady(Utilities::Callback<InitializationResult> callback) {
  if (IRemoteSettings* remote = Get()) {
    remote->WhenReady(std::move(callback));
    return;
  }
  if (callback) callback(InitializationResult::FailedToInitialize);
}

void RemoteSettingsGate::AddAsset(const std::string& name, AssetResolver resolver) {
  Directory& d = Assets();
  std::lock_guard lock(d.mutex);
  // A second resolver under the same name replaces the first.
  d.resolvers[name] = std::move(resolver);
}

IRemoteSettingsAsset* RemoteSettingsGate::FindAsset(const std::string& name) {
  // Copied out so that it runs after the lock is released: a resolver that itself calls AddAsset
  // or FindAsset would otherwise block on this non-recursive mutex.
  AssetResolver resolver;
  {
    Directory& d = Assets();
    std::lock_guard lock(d.mutex);
    auto it = d.resolvers.find(name);
    if (it == d.resolvers.end()) return nullptr;
    resolver = it->second;
  }
  return resolver ? resolver() : nullptr;
}

}  // namespace CorvellaGames::Kitsmith
