/*
 * Turns relative resource paths into files below a configurable data folder and reads them whole.
 * Text loading resolves the path, reads the file and labels the result with its path minus
 * extension; JSON loading parses that text. The data folder is the only state that changes, and a
 * mutex guards it. Nothing is cached, so each load goes to the disk again.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kTextExtensions = {
    ".txt", ".json", ".bytes", ".csv", ".xml", ".yaml", ".yml", ".html", ".htm", ".md", ".asset"};

std::mutex pathMutex;
// Callers hold pathMutex while they use the reference. The string is not destroyed, so it outlives
// other statics at exit.
std::string& DataPathRef() {
  static std::string* path = new std::string(SJ_SOURCE_DIR "/data");
  return *path;
}

// The file's extension is lowercased before the comparison, so "A.JSON" matches ".json"; list
// entries must therefore be lowercase and start with a dot.
bool HasExtension(const fs::path& p, const std::vector<std::string>& extensions) {
  if (extensions.empty()) return true;
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
  return std::find(extensions.begin(), extensions.end(), ext) != extensions.end();
}

// Drops the last extension only and uses forward slashes: "Levels/a.b.json" becomes "Levels/a.b".
std::string WithoutExtension(const std::string& relative) {
  fs::path p(relative);
  return (p.parent_path() / p.stem()).generic_string();
}

}  // namespace

// Returns a copy, since a reference would be read after the lock is released.
std::string Resources::DataPath() {
  std::lock_guard lock(pathMutex);
  return DataPathRef();
}

void Resources::SetDataPath(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  std::lock_guard lock(pathMutex);
  DataPathRef() = std::move(path);
}

// Compares whole path components, so "a..b" passes, while "a/../b" is refused although it would
// stay inside the folder. The empty path is refused too.
bool Resources::IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  for (const auto& part : fs::path(path))
    if (part == "..") return false;
  // System calls end a path at a null byte, so the file opened would differ from the path checked.
  return path.find('\0') == std::string_view::npos;
}

std::optional<std::string> Resources::ResolveFile(std::string_view path,
                                                  const std::vector<std::string>& extensions) {
  if (!IsSafeRelativePath(path)) {
    Log::Error("Resource path '" + std::string(path) + "' is refused: it leaves the data folder.");
    return std::nullopt;
  }
  fs::path full = fs::path(DataPath()) / fs::path(path);
  std::error_code ec;
  // An exact file name wins, and the extension list is not consulted for it.
  if (fs::is_regular_file(full, ec) && full.has_extension()) return full.string();
  fs::path dir = full.parent_path();
  // The whole last component serves as the stem, so "v1.2" still finds "v1.2.json", although ".2"
  // looks like an extension.
  std::string stem = full.filename().string();
  if (!fs::is_directory(dir, ec)) return std::nullopt;
  std::vector<fs::path> matches;
  for (const auto& entry : fs::directory_iterator(dir, ec))
    if (entry.is_regular_file(ec) && entry.path().stem() == stem &&
        HasExtension(entry.path(), extensions))
      matches.push_back(entry.path());
  if (matches.empty()) return std::nullopt;
  // Directory order is unspecified; sorting makes "Level1.json" win over "Level1.txt" on each run.
  std::sort(matches.begin(), matches.end());
  return matches.front().string();
}

// Binary mode keeps the bytes and line endings as stored. An empty file gives an empty string, not
// an absent result.
std::optional<std::string> Resources::ReadFile(const std::string& absolutePath) {
  std::ifstream in(absolutePath, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  return std::move(buffer).str();
}

std::optional<TextAsset> Resources::LoadText(std::string_view path) {
  std::optional<std::string> file = ResolveFile(path, kTextExtensions);
  if (!file) return std::nullopt;
  std::optional<std::string> text = ReadFile(*file);
  if (!text) return std::nullopt;
  std::string relative = fs::relative(*file, DataPath()).generic_string();
  return TextAsset{fs::path(*file).stem().string(), WithoutExtension(relative), std::move(*text)};
}

std::vector<TextAsset> Resources::LoadAllTexts(std::string_view folder) {
  std::vector<TextAsset> out;
  // An empty folder, or one made only of slashes, means the whole data folder.
  std::string trimmed(folder);
  while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
  if (!trimmed.empty() && !IsSafeRelativePath(trimmed)) {
    Log::Error("Resource folder '" + trimmed + "' is refused: it leaves the data folder.");
    return out;
  }
  // One copy serves both the walk and the reads, so a SetDataPath call in between cannot mix two
  // folders.
  std::string root = DataPath();
  fs::path dir = trimmed.empty() ? fs::path(root) : fs::path(root) / trimmed;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  std::vector<std::string> files;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
       it.increment(ec))
    if (it->is_regular_file(ec) && HasExtension(it->path(), kTextExtensions))
      files.push_back(fs::relative(it->path(), root).generic_string());
  std::sort(files.begin(), files.end());  // byte order: the same on every machine
  for (const std::string& relative : files) {
    std::optional<std::string> text = ReadFile(root + "/" + relative);
    // A file that can't be read is left out without stopping the others.
    if (!text) continue;
    out.push_back(
        {fs::path(relative).stem().string(), WithoutExtension(relative), std::move(*text)});
  }
  return out;
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
  std::optional<TextAsset> asset = LoadText(path);
  if (!asset) return std::nullopt;
  try {
    return nlohmann::json::parse(asset->text);
  } catch (const nlohmann::json::parse_error& e) {
    // Parser messages can quote bytes of the file, hence the escaping.
    Log::Error("Resource '" + Log::Escape(path) + "' is not valid JSON: " + Log::Escape(e.what()));
    return std::nullopt;
  }
}

// Only joins the strings; ReadPackagedFile checks the relative path before calling it.
std::string Resources::PackagedPath(std::string_view relative) {
  return DataPath() + "/StreamingAssets/" + std::string(relative);
}

std::optional<std::string> Resources::ReadPackagedFile(std::string_view relative) {
  if (!IsSafeRelativePath(relative)) {
    Log::Error("Packaged file '" + std::string(relative) + "' is refused: it leaves the folder.");
    return std::nullopt;
  }
  return ReadFile(PackagedPath(relative));
}

}  // namespace engine
