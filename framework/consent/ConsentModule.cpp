/*
 * Holds the provided module in a function-local atomic, built on first use, so Provide works from
 * another file's static initializer.
 */
#include <atomic>

#include "framework/consent/IConsentModule.h"

namespace CorvellaGames::Kitsmith {
namespace {

std::atomic<IConsentModule*>& Slot() {
  static std::atomic<IConsentModule*> slot{nullptr};
  return slot;
}

}  // namespace

IConsentModule* ConsentModule::Get() {
  return Slot().load();
}

void ConsentModule::Provide(IConsentModule* module) {
  Slot().store(module);
}

}  // namespace CorvellaGames::Kitsmith
