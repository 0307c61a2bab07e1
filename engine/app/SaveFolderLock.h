// Keeps one program at a time on a save folder: an advisory lock (flock) on the file
// "soul-judge.lock" in the folder, held while the object lives and released by the system when
// the process ends however it ends. The file itself stays. CheckWritable proves the folder
// takes new files, by creating and removing one. Not thread-safe; the runner uses both at start.
#pragma once

#include <optional>
#include <string>

namespace engine {

class SaveFolderLock {
 public:
  static constexpr const char* kFileName = "soul-judge.lock";

  // The lock, or nothing with the reason in `error` (another process holds it, or the file
  // cannot be opened).
  static std::optional<SaveFolderLock> TryLock(const std::string& folder, std::string& error);
  // Empty when a file can be created in the folder; else why not.
  static std::string CheckWritable(const std::string& folder);

  SaveFolderLock(SaveFolderLock&& other) noexcept;
  SaveFolderLock& operator=(SaveFolderLock&& other) noexcept;
  SaveFolderLock(const SaveFolderLock&) = delete;
  SaveFolderLock& operator=(const SaveFolderLock&) = delete;
  ~SaveFolderLock();

 private:
  explicit SaveFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace engine
