/*
 * Opens the preferences store under Hoardly's default id, passing on the error handler and the
 * settings' AutoSave, which counts as on without a settings asset.
 */
#include "framework/hoardly/Hoardly.h"
#include "framework/hoardly/IHoardlyDataStore.h"
#include "framework/vaulty/VaultyPreferences.h"

namespace CorvellaGames::HoardlyModule {

std::unique_ptr<VaultyModule::Vaulty> DefaultDataStore::GetVaulty(
    VaultyModule::VaultyErrorHandler onError) {
  HoardlyConfig* config = Hoardly::Config();
  bool autoSave = config ? config->AutoSave : true;
  return VaultyModule::Vaulty::Preferences(Hoardly::DefaultVaultyID, std::move(onError), autoSave);
}

}  // namespace CorvellaGames::HoardlyModule
