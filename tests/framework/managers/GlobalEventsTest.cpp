/*
 * Runs three managers on a fresh engine per test: save events caused by focus, pause and quit, the
 * Escape key turned into an event that names a screen, and polling of network reachability. Each
 * test injects the managers it needs, subscribes a lambda that fills a local, drives the engine by
 * frames or seconds, and compares what was collected. The active screen and the reachability
 * override are set through static calls, so a test sets its own starting values before it relies
 * on them.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/UiFactory.h"
#include "framework/managers/GlobalEventsManager.h"
#include "framework/managers/InternetConnectionManager.h"
#include "framework/managers/PauseStateManager.h"
#include "support/TestEngine.h"

using namespace CorvellaGames::Kitsmith::Managers;
using engine::NetworkReachability;

namespace {
struct ManagersTest : ::testing::Test {
  // The override is static and not part of the engine member, so without this a forced
  // reachability would carry over into the next test.
  void TearDown() override { engine::Application::SetReachabilityOverride(std::nullopt); }
  sjtest::TestEngine engine;
};
}  // namespace

TEST_F(ManagersTest, FocusAndPauseChangesRaiseSaveOnceEachAndQuitRaisesItAgain) {
  GlobalEventsManager::Inject();
  PauseStateManager::Inject();
  engine->Step();
  ASSERT_EQ(GlobalEventsManager::Instance()->Name(), "Global Events Manager");
  int saves = 0;
  auto c = GlobalEventsManager::Save().Subscribe([&] { ++saves; });
  engine->SetFocus(false);
  EXPECT_TRUE(PauseStateManager::Paused().Value());
  EXPECT_EQ(saves, 1);
  engine->SetPaused(true);  // already paused: no change, no save
  EXPECT_EQ(saves, 1);
  // Focus has not come back yet, but clearing the pause alone ends the paused state. That is a
  // change, so the count goes from 1 to 2.
  engine->SetPaused(false);
  EXPECT_FALSE(PauseStateManager::Paused().Value());
  EXPECT_EQ(saves, 2);
  // The state is already unpaused, so regaining focus changes nothing and raises no save.
  engine->SetFocus(true);
  EXPECT_EQ(saves, 2);
  // Quitting raises the save without any pause change, which takes the count from 2 to 3.
  engine->Quit();
  EXPECT_EQ(saves, 3);
  // The lambda refers to a local, while the event is reached statically and the engine member
  // outlives the test body, so the callback has to go before the body ends.
  c.Disconnect();
}

TEST_F(ManagersTest, ANullPauseGetterIsRefused) {
  PauseStateManager::Inject();
  EXPECT_THROW(PauseStateManager::Instance()->SetExternalPauseStateGetter(nullptr),
               std::invalid_argument);
}

TEST_F(ManagersTest, TheBackKeyRaisesTheEventWithTheActiveScreen) {
  GlobalEventsManager::Inject();
  GlobalEventsManager::SetActiveUI("Settings");
  std::vector<std::optional<std::string>> seen;
  auto c = GlobalEventsManager::OnSystemBackButtonClickedOnAndroid().Add(
      [&](const std::optional<std::string>& ui) { seen.push_back(ui); });
  engine->Step();
  // Scripted input is keyed by frame number. With a frame count of 1 the key goes down in frame 2
  // and up in frame 3, and the three frames run below cover both.
  uint64_t next = engine->GetClock().FrameCount() + 1;
  engine::Input::Script(
      {next, engine::Input::Scripted::Kind::KeyDown, 0, {}, engine::KeyCode::Escape});
  engine::Input::Script(
      {next + 1, engine::Input::Scripted::Kind::KeyUp, 0, {}, engine::KeyCode::Escape});
  engine->RunFrames(3);
  // One press and release gives one event, not one for each key change.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], std::optional<std::string>("Settings"));
  c.Disconnect();
}

TEST_F(ManagersTest, WithoutAnActiveScreenTheBackKeyGoesToTheTopScreenOrElseTheScene) {
  GlobalEventsManager::Inject();
  GlobalEventsManager::SetActiveUI(std::nullopt);
  std::vector<std::optional<std::string>> seen;
  auto c = GlobalEventsManager::OnSystemBackButtonClickedOnAndroid().Add(
      [&](const std::optional<std::string>& ui) { seen.push_back(ui); });
  // Works out the frame afresh on each press, because the clock has moved on since the last one
  // and input must be scripted for frames still to come.
  auto pressBack = [&] {
    uint64_t next = engine->GetClock().FrameCount() + 1;
    engine::Input::Script(
        {next, engine::Input::Scripted::Kind::KeyDown, 0, {}, engine::KeyCode::Escape});
    engine::Input::Script(
        {next + 1, engine::Input::Scripted::Kind::KeyUp, 0, {}, engine::KeyCode::Escape});
    engine->RunFrames(3);
  };
  engine::SceneManager::Register("BackKeyScene", [](engine::Scene&) {});
  ASSERT_TRUE(engine::SceneManager::LoadScene("BackKeyScene"));
  engine->Step();
  engine::LogCapture log;
  const std::string scene = "BackKeyScene";
  // Guards the first expected name: with no active screen and no canvas yet, the event falls back
  // to the name of this scene.
  ASSERT_EQ(engine::SceneManager::GetActiveScene()->Name(), scene);
  pressBack();
  // Both canvases are alive during the second press; the one created with 900, not the one with
  // 10, must be named.
  engine::GameObject* under = engine::ui::CreateCanvas("[Menu]", "Default", 10);
  engine::GameObject* top = engine::ui::CreateCanvas("[Popup]", "Default", 900);
  engine->Step();
  pressBack();
  // With both canvases gone, the third press has only the scene as a fallback, and the claimed
  // screen still comes first.
  engine::GameObject::Destroy(top);
  engine::GameObject::Destroy(under);
  engine->Step();
  GlobalEventsManager::SetActiveUI("Settings");  // a screen that claims the key wins
  pressBack();
  EXPECT_EQ(seen, (std::vector<std::optional<std::string>>{scene, "[Popup]", "Settings"}));
  EXPECT_TRUE(log.Contains("Sending closing signal for " + scene));
  EXPECT_TRUE(log.Contains("Sending closing signal for [Popup]"));
  GlobalEventsManager::SetActiveUI(std::nullopt);
  c.Disconnect();
}

TEST_F(ManagersTest, ThePollRaisesReachabilityChangesOnlyAndEveryTwoSeconds) {
  engine::Application::SetReachabilityOverride(NetworkReachability::NotReachable);
  // Stores a value that differs from the override, so the first poll sees a change. It is set
  // before the subscription, so this step itself is not recorded.
  InternetConnectionManager::SetNetworkReachability(
      NetworkReachability::ReachableViaCarrierDataNetwork);
  std::vector<NetworkReachability> seen;
  auto c = InternetConnectionManager::NetworkReachabilityChanged().Add(
      [&](NetworkReachability r) { seen.push_back(r); });
  InternetConnectionManager::Inject();  // first poll at once
  EXPECT_EQ(seen, std::vector<NetworkReachability>{NetworkReachability::NotReachable});
  engine::Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
  // 1.9 s after the first poll the new value is still unseen; the further 0.2 s makes 2.1 s and
  // passes the two-second mark.
  engine->RunSeconds(1.9);
  EXPECT_EQ(seen.size(), 1u);
  engine->RunSeconds(0.2);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1], NetworkReachability::ReachableViaLocalAreaNetwork);
  // Several more polls fall in these six seconds, but each reads the same value and so raises
  // nothing.
  engine->RunSeconds(6);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(InternetConnectionManager::NetworkReachability(),
            NetworkReachability::ReachableViaLocalAreaNetwork);
  c.Disconnect();
}
