/*
 * Keeps a store in a single file, reading it whole on Open and replacing it whole on Save. Save
 * seals the map first and touches the disk only when that gave a blob, so a failed seal leaves the
 * file as it was. ReplaceFile signals trouble by throwing, and Save turns the exception into a log
 * line without calling the owner's callback. A process-wide hook, guarded by its own mutex, can
 * interrupt a write halfway.
 */
#include "framework/vaulty/VaultyPersistentPath.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <stdexcept>

#include "engine/Log.h"
#include "framework/vaulty/VaultyUtils.h"

namespace CorvellaGames::VaultyModule {
namespace {

std::mutex& HookMutex() {
  // Allocated once and never deleted, so the mutex stays usable while other static objects are
  // being destroyed at exit. FaultHook does the same.
  static auto* m = new std::mutex();
  return *m;
}

std::function<void()>& FaultHook() {
  static auto* hook = new std::function<void()>();
  return *hook;
}

std::string Errno(const std::string& what) {
  return what + ": " + std::strerror(errno);
}

// write may take fewer bytes than asked, so the loop moves on by what was taken: 100 bytes with 60
// taken leaves 40 for the next pass. A call interrupted by a signal is repeated with nothing
// skipped.
void WriteAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error(Errno("write failed"));
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
}

// Writes the new content beside the file, flushes it and renames it over the file, then
// flushes the folder so the rename itself survives a power cut.
void ReplaceFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::filesystem::path target(path);
  std::error_code ec;
  // The error code is not looked at: if the folder could not be made, opening the temporary file
  // below fails and reports it.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  const std::string temp = path + ".new";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error(Errno("cannot create " + temp));
  try {
    // The split gives the hook a half-written temporary file to interrupt: 101 bytes are written
    // as 50, then 51.
    const size_t half = bytes.size() / 2;
    WriteAll(fd, bytes.data(), half);
    std::function<void()> hook;
    {
      std::lock_guard lock(HookMutex());
      // The hook is copied under the lock and run outside it, so a hook that calls
      // SetWriteFaultHookForTests does not deadlock.
      hook = FaultHook();
    }
    if (hook) hook();
    WriteAll(fd, bytes.data() + half, bytes.size() - half);
    // The data must be on disk before the rename; otherwise a power cut could leave the final name
    // pointing at missing or partial content.
    if (::fsync(fd) != 0) throw std::runtime_error(Errno("flush failed"));
  } catch (...) {
    ::close(fd);
    ::unlink(temp.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    ::unlink(temp.c_str());
    throw std::runtime_error(Errno("close failed"));
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    // The message is built before unlink, which may overwrite errno.
    const std::string why = Errno("cannot replace " + path);
    ::unlink(temp.c_str());
    throw std::runtime_error(why);
  }
  // A bare file name has no parent path; its folder is the current one.
  const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
  if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

// Renames a damaged store to "<path>.damaged-<seconds since 1970>" so that the next save does
// not overwrite what may still be recovered.
void KeepAside(const std::string& path) {
  const auto stamp = std::chrono::system_clock::now().time_since_epoch() / std::chrono::seconds(1);
  std::string aside = path + ".damaged-" + std::to_string(stamp);
  std::error_code ec;
  // Two damaged files within one second would share a name and the rename would replace the first
  // copy, so "-1", "-2" and so on are tried until a name is free.
  for (int n = 1; std::filesystem::exists(aside, ec); ++n) {
    aside = path + ".damaged-" + std::to_string(stamp) + "-" + std::to_string(n);
  }
  std::filesystem::rename(path, aside, ec);
  if (ec) {
    engine::Log::Warning("Vaulty> The store file " + path +
                         " is damaged and could not be kept aside (" + ec.message() +
                         "); the next save replaces it.");
    return;
  }
  engine::Log::Warning("Vaulty> The store file " + path +
                       " is damaged; it opens empty and the damaged file was kept as " + aside +
                       ".");
}

}  // namespace

// The path is built from this->id because the parameter of the same name has already been moved
// into the base class.
VaultyPersistentPath::VaultyPersistentPath(std::string id, VaultyErrorHandler onError,
                                           bool autoSave)
    : Vaulty(std::move(id), std::move(onError), autoSave),
      path_(VaultyUtils::GetPersistentPath(this->id)) {}

void VaultyPersistentPath::SetWriteFaultHookForTests(std::function<void()> hook) {
  std::lock_guard lock(HookMutex());
  FaultHook() = std::move(hook);
}

void VaultyPersistentPath::Open() {
  std::string readError;
  const std::vector<uint8_t> bytes = VaultyUtils::ReadFromDisk(path_, &readError);
  engine::Log::Plain("Vaulty> Path: " + path_);
  if (!readError.empty()) {
    // A file that is there but cannot be read counts as a damaged store.
    ReportOpenFailure(readError);
    return;
  }
  // A missing file and a zero-length one both arrive here without an error; the store starts empty
  // and nothing is reported.
  if (bytes.empty()) return;
  if (!OpenBlob(bytes, storedValues)) KeepAside(path_);
}

void VaultyPersistentPath::Save() {
  const std::vector<uint8_t> blob = ToEncryptedBytes(storedValues);
  // The failure has already been logged and reported by ToEncryptedBytes.
  if (blob.empty()) return;
  try {
    ReplaceFile(path_, blob);
  } catch (const std::exception& e) {
    engine::Log::Plain(std::string("VaultyPersistentPath.Save() operation raised an error. ") +
                       e.what());
  }
}

}  // namespace CorvellaGames::VaultyModule
