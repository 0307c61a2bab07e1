// The base of the game's dedicated remote-settings assets: RemoteSettingsAsset<TService> names
// the provider service that serves its keys (FirebaseRemoteConfigService or
// AdmostRemoteConfigService); an authoring tool may fill the module's provider map from it.
// The derived asset builds its RemoteFieldTable in its constructor. Main thread.
#pragma once

#include <string>

#include "framework/core/RemoteSetting.h"
#include "framework/utilities/TypeName.h"

namespace CorvellaGames::TunaraModule {

class AdmostRemoteConfigService;

template <class TService>
class RemoteSettingsAsset : public Kitsmith::IRemoteSettingsAsset {
 public:
  // The provider's name as the module registers it.
  static const std::string& ProviderName() { return Kitsmith::Utilities::TypeName<TService>(); }
  // Does nothing at run time.
  void UpdateProviderMap() {}
  Kitsmith::RemoteFieldTable& RemoteFields() override { return remoteFields_; }

 protected:
  Kitsmith::RemoteFieldTable remoteFields_;
};

class AdmostRemoteSettingsAsset : public RemoteSettingsAsset<AdmostRemoteConfigService> {};

}  // namespace CorvellaGames::TunaraModule
