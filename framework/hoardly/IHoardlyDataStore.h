// Where the inventory keeps its store: IHoardlyDataStore opens it; DefaultDataStore opens the
// preference-backed Vaulty store "hoardly" (auto-save as HoardlyConfig::AutoSave). Tests hand
// Hoardly::Initialize a store of their own. Main thread.
#pragma once

#include <memory>

#include "framework/core/Singleton.h"
#include "framework/vaulty/Vaulty.h"

namespace CorvellaGames::HoardlyModule {

class IHoardlyDataStore {
 public:
  virtual ~IHoardlyDataStore() = default;
  virtual std::unique_ptr<VaultyModule::Vaulty> GetVaulty(
      VaultyModule::VaultyErrorHandler onError) = 0;
};

class DefaultDataStore : public IHoardlyDataStore, public Kitsmith::Singleton<DefaultDataStore> {
 public:
  std::unique_ptr<VaultyModule::Vaulty> GetVaulty(
      VaultyModule::VaultyErrorHandler onError) override;

 private:
  friend class Kitsmith::Singleton<DefaultDataStore>;
  DefaultDataStore() = default;
};

}  // namespace CorvellaGames::HoardlyModule
