// File helpers over the app's persistent data folder (Application::PersistentDataPath): the
// writable path of a relative name, folders, whole-file saves and loads, copies of packaged
// files and sprites of cached pictures. Relative paths always stay below the persistent data
// folder: a path that is absolute or climbs out through ".." is refused with an error line and
// treated as missing. Errors are logged and turned into null or empty results, never thrown.
// Main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

class FileUtilities {
 public:
  // The first text is the base letters; text k (1..14) holds the accented forms of letter k.
  static const std::string VietnameseSigns[15];

  // The persistent data folder + "/" + the relative path (no check).
  static std::string GetWritablePath(std::string_view relativePath);
  // True when the relative path stays below the folder it is joined to.
  static bool IsContainedRelativePath(std::string_view relativePath);

  // Makes the folder below the persistent data folder when missing; an empty name does nothing.
  static void Mkdir(std::string_view folder);
  // Writes the bytes whole (replacing the file, making its folder) and returns the full path;
  // null for an empty or refused path or a failed write (logged).
  static std::optional<std::string> SaveFile(std::string_view bytes, std::string_view path,
                                             bool isAbsolute);
  // The file's bytes; null for an empty or refused path or a missing file.
  static std::optional<std::string> LoadFile(std::string_view path, bool isAbsolute);
  static bool IsFileExist(std::string_view path, bool isAbsolute);
  // The file's text; empty for a missing or unreadable file (logged); null for an empty path.
  static std::optional<std::string> LoadFileContent(std::string_view path, bool isAbsolute);
  // Deletes the file when it exists; errors are logged.
  static void DeleteFile(std::string_view path, bool isAbsolute);
  // Copies the file `from` (below the persistent data folder) to the relative `to`; with
  // randomName the extension of `to` gives way to 32 random hex digits plus the extension.
  // Returns `to` as used; an empty `from` is returned unchanged.
  static std::string CopyFile(std::string_view from, std::string_view to, bool randomName);
  // Every run of characters invalid in file names (and trailing dots) becomes "_", then the
  // Vietnamese accents are stripped.
  static std::string SanitizeFileName(std::string_view name);

  // Copies the packaged file `from` (relative to the app's packaged-file folder) to the
  // relative path `to`; returns `to` (also when the copy failed, which is logged), or `from`
  // when it is empty. The random-name flag is ignored.
  static std::string CopyFileFromStreamingAssetAndroid(std::string_view from, std::string_view to,
                                                       bool randomName);

  // A sprite of the picture at url below the persistent data folder (one leading "/" dropped),
  // pivot at the centre; null for an empty url, a refused path or a missing file (logged as
  // "Image URL: " + url) or an undecodable one.
  static std::shared_ptr<engine::render::Sprite> GetCacheSprite(std::string_view url, int width,
                                                                int height);

  // MD5 of the file below the persistent data folder as 32 lower-case hex digits; empty text
  // when it does not exist.
  static std::string Md5(std::string_view relativePath);
  // MD5 of the text's bytes as 32 upper-case hex digits.
  static std::string CreateMD5(std::string_view text);
  // Each accented letter of VietnameseSigns replaced by its base letter ("Việt" -> "Viet").
  static std::string StripVietnameseAccent(std::string_view text);

 private:
  static std::optional<std::string> FullPath(std::string_view path, bool isAbsolute);
};
