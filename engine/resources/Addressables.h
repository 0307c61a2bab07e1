// Addressable assets: files under data/Addressables loaded by key ("UI/Shop/Legendary/angel1"
// or "Reigns/ReignsData.asset"; a key without extension takes the first file of that stem).
// Loads read the file on a worker and complete on the main thread; loaded assets are shared and
// counted, and Release drops one count (the asset goes when none is left). Everything here is
// local, so download sizes are 0 and downloads complete at once. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/async/Task.h"

namespace engine {

struct AddressableAsset {
  std::string key;
  std::string path;  // absolute file path
  std::string bytes;
  std::string_view Text() const { return bytes; }
};
using AssetRef = std::shared_ptr<const AddressableAsset>;

class Addressables {
 public:
  static std::string RootPath();  // Resources::DataPath() + "/Addressables"

  static Task<void> InitializeAsync();
  // Fails with "Addressable asset not found: <key>" when there is no such file.
  static Task<AssetRef> LoadAssetAsync(std::string key);
  static void Release(const std::string& key);
  static Task<int64_t> GetDownloadSizeAsync(const std::string& key);
  static Task<void> DownloadDependenciesAsync(const std::string& key);

  static bool IsLoaded(const std::string& key);
  static size_t LoadedCount();
  static void ReleaseAll();
};

}  // namespace engine
