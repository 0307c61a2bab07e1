// Keeper of the addressable-asset system: the first one to wake becomes INSTANCE and lives
// across scene loads (a later copy destroys its own object); when it starts it initializes the
// addressable assets and waits for them. Main thread.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

class AddressableManager : public engine::Component {
 public:
  static AddressableManager* INSTANCE();
  bool Initialized() const { return initialized_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  static engine::Routine InitializeAddressables(engine::Handle<AddressableManager> self);
  bool initialized_ = false;
};
