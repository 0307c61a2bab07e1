/*
 * Keeps both settings assets in one static holder and fills them together. The getters call Init
 * when their asset is absent, and Init goes through LoadOrDefaults, so a getter always has an
 * object to return. The holder owns the assets; callers get plain pointers that last until Init or
 * ResetForTests runs again.
 */
#include "game/app/RemoteConfigModel.h"

#include <memory>

#include "engine/Log.h"
#include "engine/app/StartupHooks.h"
#include "framework/core/CGUtility.h"
#include "framework/core/RemoteSettingsGate.h"

namespace RemoteConfig {
namespace {

struct Assets {
  std::unique_ptr<AdmostRemoteConfig> admost;
  std::unique_ptr<FirebaseRemoteConfig> firebase;
};
Assets& Held() {
  static Assets assets;
  return assets;
}

// The fallback relies on T's constructor to set the defaults, so the result is never null and
// callers need no second check.
template <class T>
std::unique_ptr<T> LoadOrDefaults() {
  std::unique_ptr<T> asset = CorvellaGames::Kitsmith::CGUtility::LoadConfig<T>();
  if (asset) return asset;
  engine::Log::Error("Settings asset \"" + CorvellaGames::Kitsmith::CGUtility::ConfigPath<T>() +
                     "\" is missing or damaged; the game uses its defaults.");
  return std::make_unique<T>();
}

}  // namespace

void RemoteConfigModel::Init() {
  Held().admost = LoadOrDefaults<AdmostRemoteConfig>();
  Held().firebase = LoadOrDefaults<FirebaseRemoteConfig>();
}

// Checks one asset only, because Init fills both; asking does not trigger a load.
bool RemoteConfigModel::Loaded() {
  return Held().admost != nullptr;
}

AdmostRemoteConfig* RemoteConfigModel::AdmostData() {
  if (!Held().admost) Init();
  return Held().admost.get();
}

FirebaseRemoteConfig* RemoteConfigModel::FirebaseData() {
  if (!Held().firebase) Init();
  return Held().firebase.get();
}

void RemoteConfigModel::RegisterAssets() {
  using CorvellaGames::Kitsmith::IRemoteSettingsAsset;
  using CorvellaGames::Kitsmith::RemoteSettingsGate;
  // The lambda calls the getter when the gate asks for the asset, so registering does not itself
  // load anything.
  RemoteSettingsGate::AddAsset("AdmostRemoteConfig",
                               []() -> IRemoteSettingsAsset* { return AdmostData(); });
  RemoteSettingsGate::AddAsset("FirebaseRemoteConfig",
                               []() -> IRemoteSettingsAsset* { return FirebaseData(); });
}

void RemoteConfigModel::RegisterStartupHooks() {
  // Keeps a repeated call from registering the hook twice.
  static bool registered = false;
  if (registered) return;
  registered = true;
  engine::StartupHooks::Register(engine::StartupPhase::Earliest, "RemoteConfigModel.RegisterAssets",
                                 [] { RegisterAssets(); });
}

void RemoteConfigModel::ResetForTests() {
  Held().admost.reset();
  Held().firebase.reset();
}

}  // namespace RemoteConfig
