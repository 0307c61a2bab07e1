// A Vaulty store kept in one file, "<persistent data folder>/<id>.vaulty", holding the raw
// sealed blob. Save writes a new file beside it, flushes it and renames it over the old one, so
// an interrupted save leaves the last saved store whole. A file that does not open is renamed to
// "<id>.vaulty.damaged-<seconds since 1970>" with a warning, so no save overwrites it. Threads
// and lifetime as Vaulty.
#pragma once

#include <functional>

#include "framework/vaulty/Vaulty.h"

namespace CorvellaGames::VaultyModule {

class VaultyPersistentPath : public Vaulty {
 public:
  VaultyPersistentPath(std::string id, VaultyErrorHandler onError, bool autoSave);

  void Open();
  void Save() override;
  const std::string& Path() const { return path_; }

  // Test hook: runs during Save once half of the new file is written; an exception from it
  // stands for a crash at that point.
  static void SetWriteFaultHookForTests(std::function<void()> hook);

 private:
  std::string path_;
};

}  // namespace CorvellaGames::VaultyModule
