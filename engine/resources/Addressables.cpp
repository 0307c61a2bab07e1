/*
 * Keeps one counted cache entry per key, which is either loading, with a list of waiting tasks, or
 * loaded, with a shared asset. The first load of a key starts a file read on a worker; later loads
 * join the waiting list or get the asset at once. The continuation finds the entry again by key
 * and settles the waiting tasks. Each load, even one still pending, needs its own Release.
 */
#include "engine/resources/Addressables.h"

#include <map>
#include <vector>

#include "engine/Log.h"
#include "engine/async/WorkerPool.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

struct Entry {
  AssetRef asset;  // null while loading
  int count = 0;
  std::vector<TaskSource<AssetRef>> waiting;
};

// Allocated once and not destroyed, so it stays usable while other statics are torn down at exit.
std::map<std::string, Entry>& Cache() {
  static auto* cache = new std::map<std::string, Entry>();
  return *cache;
}

}  // namespace

std::string Addressables::RootPath() {
  return Resources::DataPath() + "/Addressables";
}

Task<void> Addressables::InitializeAsync() {
  return Task<void>::FromValue({});
}

Task<AssetRef> Addressables::LoadAssetAsync(std::string key) {
  auto& cache = Cache();
  auto it = cache.find(key);
  if (it != cache.end()) {
    // Counted before the asset exists: three loads during one read give a count of 3 and three
    // waiting tasks, and the entry goes at the third Release.
    ++it->second.count;
    if (it->second.asset) return Task<AssetRef>::FromValue(it->second.asset);
    TaskSource<AssetRef> source;
    it->second.waiting.push_back(source);
    return source.GetTask();
  }
  if (!Resources::IsSafeRelativePath(key)) {
    Log::Error("Addressable key '" + key + "' is refused: it leaves the asset folder.");
    return Task<AssetRef>::FromError("Addressable key refused: " + key);
  }
  Entry& entry = cache[key];
  entry.count = 1;
  TaskSource<AssetRef> source;
  entry.waiting.push_back(source);
  WorkerPool::Run([key]() -> AssetRef {
    std::optional<std::string> file = Resources::ResolveFile("Addressables/" + key);
    std::optional<std::string> bytes = file ? Resources::ReadFile(*file) : std::nullopt;
    // The throw turns into the failed task that the continuation below handles.
    if (!bytes) throw std::runtime_error("Addressable asset not found: " + key);
    auto asset = std::make_shared<AddressableAsset>();
    asset->key = key;
    asset->path = *file;
    asset->bytes = std::move(*bytes);
    return asset;
  }).Then([key](const Task<AssetRef>& loaded) {
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it == cache.end()) return;  // released (all counts) while loading
    // Moved out first, because the failure branch erases the entry that holds the list.
    std::vector<TaskSource<AssetRef>> waiting = std::move(it->second.waiting);
    if (loaded.IsDone()) {
      it->second.asset = loaded.Result();
      for (auto& w : waiting) w.SetResult(loaded.Result());
    } else {
      Log::Error(loaded.Error());
      // A failed key leaves no entry, so the next load of it reads the file again.
      cache.erase(it);
      for (auto& w : waiting) w.SetError(loaded.Error());
    }
  });
  return source.GetTask();
}

void Addressables::Release(const std::string& key) {
  auto& cache = Cache();
  auto it = cache.find(key);
  if (it == cache.end()) {
    Log::Warning("Addressables::Release: '" + key + "' is not loaded.");
    return;
  }
  if (--it->second.count <= 0) {
    // The last count can go while the file is still being read; the waiting tasks then fail here,
    // and the continuation finds no entry.
    for (auto& w : it->second.waiting) w.SetError("Addressable asset released: " + key);
    cache.erase(it);
  }
}

Task<int64_t> Addressables::GetDownloadSizeAsync(const std::string&) {
  return Task<int64_t>::FromValue(0);
}

Task<void> Addressables::DownloadDependenciesAsync(const std::string&) {
  return Task<void>::FromValue({});
}

bool Addressables::IsLoaded(const std::string& key) {
  auto it = Cache().find(key);
  return it != Cache().end() && it->second.asset;
}

// Entries still loading are not counted.
size_t Addressables::LoadedCount() {
  size_t n = 0;
  for (const auto& [k, e] : Cache()) n += e.asset ? 1 : 0;
  return n;
}

void Addressables::ReleaseAll() {
  Cache().clear();
}

}  // namespace engine
