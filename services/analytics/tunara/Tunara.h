// The remote-settings module: remote fields of settings assets (RemoteFieldTable) take values
// from providers (IRemoteSettingsService), kept in the encrypted cache store "Tunara" so that
// they also hold offline and from the first frame of the next launch. Three moments: before
// the first scene the cached values are written into every listed asset; Initialize() waits
// for consent, starts the providers and, when all have reported, syncs every field from its
// key's provider; offline it syncs from the cache, fails with NoInternet and refreshes the
// cache (only) when the network returns.
// Main thread: the hooks, RegisterConfig, Initialize and all three passes (a provider that
// reports on another thread has its report posted to the main thread). The module and its
// tables live for the whole run; ResetForTests replays a launch.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/bridges/ResettableInstance.h"
#include "framework/core/Module.h"
#include "framework/core/RemoteSetting.h"
#include "framework/logging/ILog.h"
#include "framework/managers/NetworkReachability.h"
#include "framework/utilities/CallbackList.h"
#include "services/analytics/tunara/IRemoteSettingsService.h"
#include "services/analytics/tunara/TunaraConfig.h"

namespace CorvellaGames::VaultyModule {
class VaultyPreferences;
}

namespace CorvellaGames::TunaraModule {

class TunaraDebugger;

class Tunara : public Kitsmith::Module<Tunara, TunaraConfig, TunaraDebugger> {
 public:
  static constexpr const char* CacheStoreId = "Tunara";
  static constexpr const char* VersionKey = "___version___";

  using Module::Initialize;
  static Tunara& Instance() { return Kitsmith::ResettableInstance<Tunara>::Get(); }
  // Tests: a fresh module (new cache handle, no services, no assets), as at a new launch.
  static void ResetForTests();

  ~Tunara() override;
  CorvellaGames::Utilities::ILog& Logger() override;

  // Start-up hook before the first scene: the cached values into every listed asset.
  static void PreInitialize();
  // Start-up hook after the first scene's objects exist: the debug page, and Initialize()
  // when the asset says AutoInitialize.
  static void Inject();
  // Registers a settings asset at run time; it holds its cached values when this returns.
  static void RegisterConfig(Kitsmith::IRemoteSettingsAsset* asset);
  // A provider's registration hook (before the first scene); the first service of a name wins.
  static void RegisterService(const std::string& name, IRemoteSettingsService* service);
  // The listed and registered assets, in order (empty without a settings asset).
  static std::vector<Kitsmith::IRemoteSettingsAsset*> ConfigList();

  // Cache id to default value, in the order first recorded; the providers read it.
  struct DefaultEntry {
    std::string id;
    Kitsmith::RemoteValue value;
  };
  const std::vector<DefaultEntry>& DefaultRemoteVariables() const { return defaults_; }
  // The recorded default under the id, or null when there is none.
  const Kitsmith::RemoteValue* FindDefault(const std::string& id) const;
  // The registered providers in registration order.
  const std::vector<std::pair<std::string, IRemoteSettingsService*>>& Services() const {
    return services_;
  }
  // The cache entry under the id, or null; opens the cache on first use.
  const Kitsmith::RemoteValue* FindCached(const std::string& id);
  // Every cache entry (the version entry included), in key order; opens the cache.
  std::vector<std::pair<std::string, Kitsmith::RemoteValue>> CachedEntries();

 protected:
  void Initialize(SetResult setResult) override;

 private:
  friend class Kitsmith::ResettableInstance<Tunara>;
  friend class TunaraDebugger;
  Tunara();

  struct Binding {
    Kitsmith::IRemoteSettingsAsset* asset = nullptr;
    size_t fieldIndex = 0;
  };
  enum class Pass { Sync, Late, Offline };

  struct Cache;
  Cache& OpenCache();
  void SaveCache();
  void InitializeConfig(Kitsmith::IRemoteSettingsAsset* asset);
  std::string LoadOrCreateCache(Kitsmith::IRemoteSettingsAsset* asset,
                                const Kitsmith::RemoteField& field);
  void InitializeServices();
  void OnServiceReported(const std::string& name, Kitsmith::InitializationResult result);
  void AllServicesInitialized();
  void RunPass(Pass pass);
  void SyncField(Pass pass, const Binding& binding);
  void UpdateCache(IRemoteSettingsService& service, const Kitsmith::RemoteField& field,
                   const std::string& cacheId);
  void SyncValue(const Kitsmith::RemoteField& field, const Kitsmith::RemoteValue* value);
  void SetReady(Kitsmith::InitializationResult result, Kitsmith::FailureReason reason);
  void OnNetworkReachabilityChanged(Kitsmith::Managers::NetworkReachability reachability);

  std::vector<Kitsmith::IRemoteSettingsAsset*> configList_;
  std::vector<std::pair<std::string, IRemoteSettingsService*>> services_;
  std::vector<DefaultEntry> defaults_;
  std::vector<Binding> bindings_;  // every initialized field, in order (the passes' lists)
  std::unique_ptr<Cache> cache_;
  SetResult initEvent_;
  size_t reportedServices_ = 0;
  Kitsmith::Utilities::Connection reachability_;
};

}  // namespace CorvellaGames::TunaraModule
