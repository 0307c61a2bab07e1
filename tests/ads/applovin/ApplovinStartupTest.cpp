#include "ads/applovin/ApplovinStartup.h"

#include <gtest/gtest.h>

#include "ApplovinFlow.h"
#include "ads/core/AdsStartup.h"
#include "ads/core/Services/Dummy/DummyMediationService.h"
#include "engine/Log.h"
#include "framework/core/CGUtility.h"

namespace applovintest {
namespace {

using CorvellaGames::AdlumenModule::Services::Dummy::DummyMediationService;

using ApplovinStartup = ApplovinFlow;

// AdlumenConfig.MediationService picks the service that the ad module's start-up registers:
// AppLovin by its name (offered by the AppLovin library), the dummy by "Dummy", nobody by a
// name no library offers (an error line names it).
TEST_F(ApplovinStartup, TheAdModuleSettingsChooseWhichServiceRegisters) {
  RegisterApplovinMediationService();
  RegisterApplovinMediationService();  // a second call changes nothing
  struct Case {
    const char* name;
    IMediationService* (*expected)();  // read after the fresh service exists
  };
  const Case cases[] = {
      {"Applovin", [] -> IMediationService* { return &ApplovinMediationService::Instance(); }},
      {"Dummy", [] -> IMediationService* { return &DummyMediationService::Instance(); }},
      {"Nobody", [] -> IMediationService* { return nullptr; }}};
  EXPECT_EQ(AdsStartup::MediationServiceNames(), (std::vector<std::string>{"Applovin", "Dummy"}));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewService();
    Adlumen::ResetForTests();
    ASSERT_NE(Adlumen::Config(), nullptr);
    Adlumen::Config()->MediationService = c.name;
    engine::LogCapture log;
    AdsStartup::RegisterChosenServiceAndInject();
    EXPECT_EQ(Adlumen::Service(), c.expected());
    EXPECT_EQ(log.Contains(engine::LogChannel::Error, "Nobody"), c.expected() == nullptr);
  }
}

TEST_F(ApplovinStartup, TheShippedSettingsChooseAppLovinWithPlaceholderIds) {
  CorvellaGames::Kitsmith::Utilities::SettingsAssets::SetReader({});
  auto adlumen = CorvellaGames::Kitsmith::CGUtility::LoadConfig<AdlumenConfig>();
  ASSERT_TRUE(adlumen);
  EXPECT_EQ(adlumen->MediationService, kApplovinServiceName);
  EXPECT_EQ(AdlumenConfig().MediationService, kApplovinServiceName) << "the default";
  auto config = CorvellaGames::Kitsmith::CGUtility::LoadConfig<ApplovinMediationServiceConfig>();
  ASSERT_TRUE(config);
  EXPECT_FALSE(config->ApplicationID().empty());
  EXPECT_EQ(config->RewardedVideoAdUnitIds().size(), 2u);
}

}  // namespace
}  // namespace applovintest
