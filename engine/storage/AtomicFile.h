// Replaces a file's whole content so that a crash or power cut at any point leaves either the
// old content or the new one, never a mix: the bytes go to "<path>.new", are flushed, renamed
// over the file, and the folder is flushed so the rename itself lasts. Any thread; two writers
// of one path at once must be kept apart by the caller.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
 public:
  // Creates missing parent folders. False with the reason in error when the file could not be
  // replaced; the old file is then unchanged and no temporary file is left behind.
  static bool Replace(const std::string& path, std::string_view bytes, std::string& error);
};

}  // namespace engine
