// Stops that owners of background threads register so that no thread outlives the engine:
// Engine::Shutdown runs every stop (after the quit callbacks, before the objects are destroyed)
// and once more at its very end, so a thread restarted by the last answers is joined too. A
// stop ends its owner's thread and joins it; the owner may start a new one on its next use (a
// later Engine, in tests). Register, Unregister and Run are thread-safe; a stop must not
// register or unregister.
#pragma once

#include <functional>
#include <string>

namespace engine {

class ShutdownHooks {
 public:
  using Stop = std::function<void()>;
  // Returns an id for Unregister. The name is used in log lines.
  static int Register(std::string name, Stop stop);
  static void Unregister(int id);
  // Runs every stop in registration order; a throwing stop is logged and the others still run.
  static void Run();
};

}  // namespace engine
