/*
 * Drives the app-open and MREC ads of the AppLovin service against the simulated MAX SDK, checking
 * both the events they raise and the SDK calls they cause. The fixture gives each ad unit an id
 * and a network, starts the service, then clears the recorded calls so that the counts cover the
 * test body alone.
 */
#include "ApplovinFlow.h"

namespace applovintest {
namespace {

class AppOpenAndMrec : public ApplovinFlow {
 protected:
  void SetUp() override {
    ApplovinFlow::SetUp();
    // The ids and networks must be in place before StartedService, which applies the simulator
    // settings and turns config_ into the service's asset.
    config_["_androidAppOpenAdUnitID"] = "app-open";
    config_["_androidMrecAdUnitID"] = "mrec";
    sim_.networksByAdUnit["app-open"] = {{"OpenNet", 1.0, 1.0, 6, 6}};
    sim_.networksByAdUnit["mrec"] = {{"MrecNet", 1.0, 1.0, 2, 2}};
    StartedService();
    MaxSimulator::ClearCalls();
  }
};

TEST_F(AppOpenAndMrec, AppOpenLoadsShowsAndLeavesNetworkPlacementEmpty) {
  IAdFullScreen* ad = ApplovinMediationService::Instance().AppOpen();
  ASSERT_NE(ad, nullptr);
  std::vector<std::string> events;
  // The label is chosen inside the handler, so it records what IsLoading answered at the moment of
  // the event.
  auto a = ad->LoadedStatusChanged().Add(
      [&] { events.push_back(ad->IsLoading() ? "status(loading)" : "status"); });
  auto b =
      ad->Closed().Add([&](bool w) { events.push_back(w ? "closed(true)" : "closed(false)"); });
  ad->Load();
  EXPECT_EQ(events, std::vector<std::string>{"status"}) << "raised before IsLoading is set";
  Settle(1.5);
  ASSERT_TRUE(ad->IsLoaded());
  ad->Load();  // the SDK holds a ready ad: nothing
  EXPECT_EQ(MaxSimulator::Count("LoadAppOpenAd"), 1u);
  EXPECT_EQ(ad->Data()->Source, "OpenNet");
  EXPECT_TRUE(ad->Data()->NetworkPlacement.empty());
  ad->Show("resume");
  Settle(0.5);
  EXPECT_EQ(events.back(), "closed(true)");
  // The handlers refer to locals of this test, while the ad is reached through the shared service,
  // so they are detached before the locals go.
  a.Disconnect();
  b.Disconnect();
}

TEST_F(AppOpenAndMrec, MrecBlocksLoadsCreatesItsViewAndDestroysEvenUnloaded) {
  IAdPartialScreen* mrec = ApplovinMediationService::Instance().Mrec();
  ASSERT_NE(mrec, nullptr);
  int destroyed = 0;
  auto d = mrec->Destroyed().Add([&] { ++destroyed; });
  EXPECT_TRUE(mrec->IsDestroyed());
  mrec->Destroy();  // never loaded: the SDK is still told
  EXPECT_EQ(MaxSimulator::Count("DestroyMRec"), 1u);
  EXPECT_EQ(destroyed, 1);

  auto* blockable = dynamic_cast<Abstraction::IApplovinAd*>(mrec);
  ASSERT_NE(blockable, nullptr);
  // Loads asked for while blocked are held, not dropped: two of them lead to a single CreateMRec
  // once the block is lifted.
  blockable->BlockLoad();
  mrec->Load();
  mrec->Load();
  EXPECT_EQ(MaxSimulator::Count("CreateMRec"), 0u);
  EXPECT_FALSE(mrec->Data());
  blockable->UnblockLoad();
  ASSERT_EQ(MaxSimulator::Count("CreateMRec"), 1u);
  EXPECT_EQ(MaxSimulator::CallsNamed("CreateMRec")[0].args[1], "Centered");
  EXPECT_EQ(MaxSimulator::Count("SetMRecCustomData"), 1u);
  Settle(1.5);
  EXPECT_TRUE(mrec->IsLoaded());
  EXPECT_EQ(mrec->Data()->NetworkPlacement, "MrecNet/mrec");
  mrec->Show("shop");
  EXPECT_EQ(MaxSimulator::CallsNamed("SetMRecPlacement")[0].args[1], "shop");
  EXPECT_TRUE(mrec->IsShowing());
  d.Disconnect();
}

}  // namespace
}  // namespace applovintest
