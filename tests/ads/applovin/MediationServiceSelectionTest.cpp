/*
 * Checks how the settings asset decides which mediation service is injected into the link. Each
 * case installs an asset reader, a fresh link and a reset service, then runs the injection and
 * looks at what the link holds. The reader and the link pointer are shared static state, so the
 * tests put both back when done.
 */
#include "ads/applovin/MediationServiceSelection.h"

#include <gtest/gtest.h>

#include "../../services/consent/support/ConsentTestAssets.h"
#include "ads/applovin/ApplovinLinks.h"
#include "ads/applovin/ApplovinMediationService.h"
#include "engine/Log.h"
#include "framework/core/CGUtility.h"

namespace applovintest {
namespace {

using namespace CorvellaGames::AdlumenModule;
using namespace CorvellaGames::AdlumenModule::Services;
using CorvellaGames::Kitsmith::Utilities::SettingsAssets;

TEST(MediationServiceSelection, TheSettingsChooseWhichServiceRegisters) {
  struct Case {
    std::optional<std::string> asset;  // none: no asset
    bool applovinRegisters;
  };
  // A missing asset and an asset without the key both fall back to Applovin; an unknown name
  // registers nothing.
  const Case cases[] = {{std::nullopt, true},
                        {R"({"Service": "Applovin"})", true},
                        {"{}", true},
                        {R"({"Service": "Nobody"})", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asset.value_or("no asset"));
    std::map<std::string, std::string> assets;
    if (c.asset) assets["Config/MediationServiceSelection"] = *c.asset;
    // The map is captured by copy because the reader stays installed after this iteration's map is
    // gone.
    SettingsAssets::SetReader([assets](std::string_view path) -> std::optional<std::string> {
      auto it = assets.find(std::string(path));
      if (it == assets.end()) return std::nullopt;
      return it->second;
    });
    Applovin::StandaloneAdlumenLink link;
    Applovin::ApplovinLinks::SetAdlumen(&link);
    Applovin::ApplovinMediationService::ResetForTests();
    engine::LogCapture log;
    EXPECT_EQ(MediationServiceSelection::InjectChosen(), c.applovinRegisters);
    EXPECT_EQ(link.Service() == &Applovin::ApplovinMediationService::Instance(),
              c.applovinRegisters);
    // The error must carry the unknown name, so that a mistyped setting can be found from the log.
    if (!c.applovinRegisters) EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "Nobody"));
    // The link lives only for this iteration, so the shared pointer is cleared before it is
    // destroyed.
    Applovin::ApplovinLinks::SetAdlumen(nullptr);
  }
  SettingsAssets::SetReader({});
}

TEST(MediationServiceSelection, TheShippedSettingsChooseAppLovinWithPlaceholderIds) {
  SettingsAssets::SetReader({});
  EXPECT_EQ(MediationServiceSelection::Chosen(), "Applovin");
  auto config =
      CorvellaGames::Kitsmith::CGUtility::LoadConfig<Applovin::ApplovinMediationServiceConfig>();
  ASSERT_TRUE(config);
  EXPECT_FALSE(config->ApplicationID().empty());
  EXPECT_EQ(config->RewardedVideoAdUnitIds().size(), 2u);
}

}  // namespace
}  // namespace applovintest
