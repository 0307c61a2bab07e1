/*
 * Takes a non-blocking exclusive flock on a file in the folder and hands the open descriptor to a
 * move-only object that owns it. An fd_ of -1 means the object owns nothing. The lock lives as
 * long as the descriptor, so moves must leave exactly one owner. The write probe is separate and
 * takes no lock.
 */
#include "engine/app/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

std::optional<SaveFolderLock> SaveFolderLock::TryLock(const std::string& folder,
                                                      std::string& error) {
  const std::string path = folder + "/" + kFileName;
  // O_CLOEXEC keeps a program started with exec from inheriting the descriptor, which would hold
  // the lock after this process closed its own copy.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // A signal can interrupt the call before it decides, so that case tries again; a lock held
    // elsewhere gives EWOULDBLOCK at once because of LOCK_NB.
    if (errno == EINTR) continue;
    error = errno == EWOULDBLOCK ? "the save folder " + folder +
                                       " is in use by another soul-judge; quit that one first "
                                       "or pass another --save-dir"
                                 : "cannot lock " + path + ": " + std::strerror(errno);
    ::close(fd);
    return std::nullopt;
  }
  return SaveFolderLock(fd);
}

std::string SaveFolderLock::CheckWritable(const std::string& folder) {
  const std::string path = folder + "/.write-check-" + std::to_string(::getpid());
  // O_EXCL makes the probe fail rather than open an existing file, so the unlink below removes
  // only what this call created.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  if (::unlink(path.c_str()) != 0) return std::strerror(errno);
  return "";
}

SaveFolderLock::SaveFolderLock(SaveFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

SaveFolderLock& SaveFolderLock::operator=(SaveFolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    // Leaving -1 behind keeps the other object's destructor from closing the descriptor taken
    // here.
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

SaveFolderLock::~SaveFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor releases the lock
}

}  // namespace engine
