/*
 * Gives each Engine its own run id by attaching a small subsystem to it on the first request;
 * later requests read the id back from there, so it lasts as long as that Engine keeps the
 * subsystem.
 */
#include "framework/core/SingletonBehaviour.h"

#include <atomic>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/app/Subsystem.h"

namespace CorvellaGames::Kitsmith::detail {
namespace {

// Marks an Engine with the run id its singletons belong to.
class SingletonRun final : public engine::Subsystem {
 public:
  explicit SingletonRun(uint64_t id) : id_(id) {}
  const char* Name() const override { return "KitsmithSingletonRun"; }
  uint64_t Id() const { return id_; }

 private:
  uint64_t id_;
};

}  // namespace

uint64_t CurrentRunId() {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return 0;
  if (auto* run = engine->GetSubsystem<SingletonRun>()) return run->Id();
  // Counting starts at 1 because 0 means no Engine.
  static std::atomic<uint64_t> next{1};
  return engine->AddSubsystem(std::make_unique<SingletonRun>(next++))->Id();
}

}  // namespace CorvellaGames::Kitsmith::detail
