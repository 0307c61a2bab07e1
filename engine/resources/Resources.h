// The app's read-only resources, read by path from the data folder (data/ in the repository
// unless the runner's --data or SetDataPath says otherwise): text assets by path without
// extension, all text assets below a folder in a stable order, settings assets (JSON mapped onto
// C++ structs with nlohmann from_json), and packaged files (data/StreamingAssets). A missing
// file gives an absent result; malformed JSON logs a clear error and gives absent. Paths that
// climb out of the folder ("..", absolute) are refused. Any thread may read.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/core/TypeName.h"

namespace engine {

struct TextAsset {
  std::string name;  // file name without extension
  std::string path;  // relative to the data folder, without extension
  std::string text;
};

class Resources {
 public:
  static std::string DataPath();
  static void SetDataPath(std::string path);

  // "Levels/Level1" finds Levels/Level1.json, .txt, .bytes, ... (the first in name order).
  static std::optional<TextAsset> LoadText(std::string_view path);
  // Every text asset in the folder and its sub-folders, ordered by relative path.
  static std::vector<TextAsset> LoadAllTexts(std::string_view folder);
  static std::optional<nlohmann::json> LoadJson(std::string_view path);

  // A settings asset mapped onto T (fields missing from the file keep T's defaults when T's
  // from_json allows it). Absent, with an error in the log, when the JSON does not fit T.
  template <class T>
  static std::optional<T> LoadSettings(std::string_view path);
  // The settings asset "Config/" + T's unqualified type name.
  template <class T>
  static std::optional<T> LoadConfig() {
    return LoadSettings<T>("Config/" + TypeName<T>());
  }

  // A file below the data folder; with no extension given, the first file of that stem whose
  // extension is one of `extensions` (any extension when the list is empty).
  static std::optional<std::string> ResolveFile(std::string_view path,
                                                const std::vector<std::string>& extensions = {});
  static std::optional<std::string> ReadFile(const std::string& absolutePath);

  // Packaged files shipped with the app (Android's StreamingAssets): data/StreamingAssets/...
  static std::string PackagedPath(std::string_view relative);
  static std::optional<std::string> ReadPackagedFile(std::string_view relative);

  static bool IsSafeRelativePath(std::string_view path);
};

template <class T>
std::optional<T> Resources::LoadSettings(std::string_view path) {
  std::optional<nlohmann::json> json = LoadJson(path);
  if (!json) return std::nullopt;
  try {
    return json->get<T>();
  } catch (const std::exception& e) {
    Log::Error("Settings asset '" + std::string(path) + "' does not fit " + TypeName<T>() + ": " +
               e.what());
    return std::nullopt;
  }
}

}  // namespace engine
