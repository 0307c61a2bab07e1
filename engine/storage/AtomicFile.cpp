/*
 * Writes the bytes to a temporary file beside the target, flushes and closes it, then renames it
 * over the target and flushes the folder. The flush comes before the rename, because otherwise the
 * new name could reach the disk ahead of its content. A failed step up to the rename removes the
 * temporary file and returns false.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {
namespace {

std::string Errno(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

// Loops because write may take fewer bytes than asked: 4 of 10 leaves 6 for the next round. Empty
// data succeeds at once.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool AtomicFile::Replace(const std::string& path, std::string_view bytes, std::string& error) {
  const std::filesystem::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  const std::string temp = path + ".new";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Errno("cannot create " + temp);
    return false;
  }
  if (!WriteAll(fd, bytes.data(), bytes.size())) {
    error = Errno("writing " + temp + " failed");
  } else if (::fsync(fd) != 0) {
    error = Errno("flushing " + temp + " failed");
  }
  if (::close(fd) != 0 && error.empty()) error = Errno("closing " + temp + " failed");
  if (error.empty() && std::rename(temp.c_str(), path.c_str()) != 0) {
    error = Errno("cannot replace " + path);
  }
  if (!error.empty()) {
    ::unlink(temp.c_str());
    return false;
  }
  // A bare file name has no parent, so the current folder is flushed instead.
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace engine
