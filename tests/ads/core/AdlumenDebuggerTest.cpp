/*
 * Checks the ads debug page through its rows: each test builds the page with BuildNow, runs the
 * dummy service until an ad has loaded, then reads rows as text or presses them like buttons. The
 * debug console is reached through static calls, so the fixture empties it before the module
 * starts and again before the launch is torn down.
 */
#include <gtest/gtest.h>

#include "ads/core/AdlumenDebugger.h"
#include "engine/debug/DebugConsole.h"
#include "support/AdsLaunch.h"

namespace adstest {
namespace {

class DebugPage : public AdsLaunch {
 protected:
  void SetUp() override {
    AdsLaunch::SetUp();
    engine::debug::DebugConsole::Clear();
    Start();
  }
  void TearDown() override {
    engine::debug::DebugConsole::Clear();
    AdsLaunch::TearDown();
  }
  // The page's optional row of that name.
  std::shared_ptr<engine::debug::Option> Row(const std::string& name) {
    auto& container = *AdlumenDebugger::Instance().OptionalContainer;
    for (size_t i = 0; i < container.Count(); ++i)
      if (container.At(i)->Name() == name) return container.At(i);
    return nullptr;
  }
  std::string Text(const std::string& name) {
    // A missing row gives a marker text, so a check for empty text also proves that the row
    // exists.
    auto row = Row(name);
    return row ? row->ValueText() : "<no row " + name + ">";
  }
};

TEST_F(DebugPage, RowsShowSettingsAtOnceAndRecordsOnceReported) {
  AdlumenDebugger::Instance().BuildNow();
  EXPECT_EQ(Text("RewardedVideoEcpmEventThresholds"), "100,500,1000");
  EXPECT_EQ(Text("RewardedVideoCumulativeRevenueEventThresholds"), "50,100,200,300,500");
  EXPECT_EQ(Text("RewardedVideoSource"), "");
  EXPECT_EQ(Text("RewardedVideoRevenue"), "");
  EXPECT_NE(engine::debug::DebugConsole::Find("Adlumen", "DummyMediationService"), nullptr);
  Run(3.5);  // a load reports its record
  EXPECT_EQ(Text("RewardedVideoSource"), "DummyNetwork");
  EXPECT_EQ(Text("RewardedVideoRevenue"), "") << "no impression yet";
  Row("RewardedVideoShow")->Press();
  EXPECT_EQ(Text("RewardedVideoRevenue"), "0.005");
  // 0.005 dollars for one impression is 5 dollars per thousand, which this row shows in cents as
  // 500.
  EXPECT_EQ(Text("RewardedVideoEcpm"), "500");
}

TEST_F(DebugPage, TestTagTravelsWithTheShowButtonUntilCleared) {
  AdlumenDebugger::Instance().BuildNow();
  Run(3.5);
  ASSERT_TRUE(Row("TestTag")->SetValue(std::string("qa")));
  AdDTOPtr shown;
  Adlumen::RewardedVideo().Shown().Add([&](AdDTOPtr d) { shown = d; });
  Row("RewardedVideoShow")->Press();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->Tag, "qa");
  Row("ClearTestTag")->Press();
  EXPECT_FALSE(AdlumenDebugger::TestTag().has_value());
}

}  // namespace
}  // namespace adstest
