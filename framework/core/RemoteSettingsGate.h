// The seam between framework modules and the remote-settings module, which lives above the
// framework (services/analytics) and provides itself here at start-up. Framework modules whose
// settings take remote values (the inventory) wait for it through WhenReady and hand it their
// assets through RegisterConfig, without including it. Settings assets that the remote-settings
// module's own asset names by type (its configList) are found through the asset directory.
// Main thread, except WhenReady, which takes listeners from any thread like IAsyncInitialize.
#pragma once

#include <functional>
#include <string>

#include "framework/core/IAsyncInitialize.h"
#include "framework/core/RemoteSetting.h"

namespace CorvellaGames::Kitsmith {

class IRemoteSettings : public IAsyncInitialize {
 public:
  // Writes cached values into the asset's remote fields and takes it into the passes.
  virtual void RegisterConfig(IRemoteSettingsAsset* asset) = 0;
};

class RemoteSettingsGate {
 public:
  // The remote-settings module, or null when none was provided (it is not linked).
  static IRemoteSettings* Get();
  static void Provide(IRemoteSettings* remoteSettings);

  // Calls back once the remote-settings module has reported; with none provided, at once with
  // FailedToInitialize (so a waiting module never hangs).
  static void WhenReady(Utilities::Callback<InitializationResult> callback);

  // Makes a settings asset findable by name (its type name) for a list of assets in settings.
  // The resolver returns null while the asset is missing.
  using AssetResolver = std::function<IRemoteSettingsAsset*()>;
  static void AddAsset(const std::string& name, AssetResolver resolver);
  // The asset under that name, or null when none is known or it is missing.
  static IRemoteSettingsAsset* FindAsset(const std::string& name);
};

}  // namespace CorvellaGames::Kitsmith
