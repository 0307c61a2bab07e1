// The shipped remote-settings map (data/Config/TunaraConfig.json) against every remote field
// the code declares: the game's two remote-config assets, the ad module's settings, the
// AppLovin service's settings, the notification module's settings and the game's notification
// set, and the inventory's settings. A key without a provider would never be fetched.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/applovin/ApplovinMediationServiceConfig.h"
#include "ads/core/AdlumenConfig.h"
#include "framework/core/CGUtility.h"
#include "framework/hoardly/HoardlyConfig.h"
#include "framework/utilities/SettingsAssets.h"
#include "game/app/RemoteConfigAssets.h"
#include "services/analytics/tunara/TunaraConfig.h"
#include "services/presentation/notifications/BellrinConfig.h"
#include "services/presentation/notifications/samples/SampleNotifications.h"

namespace {

using CorvellaGames::Kitsmith::IRemoteSettingsAsset;
using CorvellaGames::Kitsmith::RemoteFieldKindName;

TEST(RemoteSettingsMapTest, EveryDeclaredRemoteKeyHasItsProviderAndOneKind) {
  CorvellaGames::Kitsmith::Utilities::SettingsAssets::SetReader({});
  auto tunara =
      CorvellaGames::Kitsmith::CGUtility::LoadConfig<CorvellaGames::TunaraModule::TunaraConfig>();
  ASSERT_TRUE(tunara);
  for (const char* listed : {"AdmostRemoteConfig", "FirebaseRemoteConfig"})
    EXPECT_EQ(std::count(tunara->configList.begin(), tunara->configList.end(), listed), 1)
        << listed << " in configList";

  AdmostRemoteConfig admost;
  FirebaseRemoteConfig firebase;
  CorvellaGames::AdlumenModule::AdlumenConfig adlumen;
  CorvellaGames::AdlumenModule::Services::Applovin::ApplovinMediationServiceConfig applovin;
  CorvellaGames::BellrinModule::BellrinConfig bellrin;
  CorvellaGames::BellrinModule::Samples::LiveOpsDefaultNotifications::SampleNotifications
      notifications;
  CorvellaGames::HoardlyModule::HoardlyConfig hoardly;
  struct Declared {
    IRemoteSettingsAsset* asset;
    std::string provider;
  };
  const Declared declared[] = {
      {&admost, AdmostRemoteConfig::kService}, {&firebase, FirebaseRemoteConfig::kService},
      {&adlumen, tunara->defaultProvider},     {&applovin, tunara->defaultProvider},
      {&bellrin, tunara->defaultProvider},     {&notifications, tunara->defaultProvider},
      {&hoardly, tunara->defaultProvider}};
  std::map<std::string, std::string> kinds;  // key -> kind and type, as first declared
  size_t keys = 0;
  for (const auto& d : declared) {
    SCOPED_TRACE(d.asset->RemoteAssetName());
    EXPECT_FALSE(d.asset->RemoteFields().Fields().empty());
    for (const auto& field : d.asset->RemoteFields().Fields()) {
      if (field.key.empty()) continue;  // kept under the asset's own cache id, never fetched
      ++keys;
      auto it = tunara->settingProviderMap.find(field.key);
      if (it == tunara->settingProviderMap.end())
        ADD_FAILURE() << "\"" << field.key << "\": \"" << d.provider << "\" is missing";
      else
        EXPECT_EQ(it->second, d.provider) << field.key;
      const std::string kind =
          std::string(RemoteFieldKindName(field.type.kind)) + " " + field.type.name;
      auto [known, added] = kinds.emplace(field.key, kind);
      EXPECT_EQ(known->second, kind) << field.key << " is declared with two kinds";
    }
  }
  EXPECT_GT(keys, 60u);
}

}  // namespace
