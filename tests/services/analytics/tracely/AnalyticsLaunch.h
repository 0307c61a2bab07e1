// One launch of the game as the analytics back ends see it: a deterministic engine over a save
// folder that outlives it, settings assets the test sets, consent answers the test sets, fresh
// Tracely, back ends, bridges and SDK stand-ins, and a pump that lets the stand-ins' threads
// answer and the posted answers run.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "framework/bridges/CGAdmostBridge.h"
#include "framework/bridges/CGFirebaseBridge.h"
#include "framework/consent/IConsentModule.h"
#include "framework/managers/InternetConnectionManager.h"
#include "framework/managers/TimeoutManager.h"
#include "framework/utilities/SettingsAssets.h"
#include "platform/adjust/Adjust.h"
#include "platform/analytics/AnalyticsEventLog.h"
#include "platform/firebase/Crashlytics.h"
#include "platform/firebase/FirebaseAnalytics.h"
#include "platform/firebase/FirebaseApp.h"
#include "services/analytics/tracely/AnalyticsConsent.h"
#include "services/analytics/tracely/Tracely.h"
#include "services/analytics/tracely/adjust/AdjustAnalyticsService.h"
#include "services/analytics/tracely/admost/AdmostAnalyticsService.h"
#include "services/analytics/tracely/firebase/FirebaseAnalyticsService.h"
#include "support/TestEngine.h"

namespace analyticstest {

using namespace CorvellaGames::TracelyModule;
using CorvellaGames::DataUsageConsent::Area;
using CorvellaGames::DataUsageConsent::UserResponse;
using CorvellaGames::Kitsmith::InitializationResult;
namespace Kit = CorvellaGames::Kitsmith;

// Each entry gives one event name two tokens: LevelComplete is level_complete for Firebase and
// lvlcm1 for Adjust. EmptyToken is present with an empty plain token, which a lookup must tell
// apart from a name that is not listed.
constexpr const char* kCatalogue = R"({
  "Enabled": true,
  "events": {
    "notification_opened": {"token": "notification_opened_fb", "adjustToken": "ntfop1"},
    "LevelComplete": {"token": "level_complete", "adjustToken": "lvlcm1"},
    "EmptyToken": {"token": "", "adjustToken": "emp001"}
  }
})";

// One object implements both consent interfaces, so the analytics code and the framework read the
// same answers. The two Ready overloads differ only in const, one for each interface.
class FakeConsent : public IAnalyticsConsent, public Kit::IConsentModule {
 public:
  // Empty means consent has not reported yet. A failure also counts as a report, but leaves Ready
  // false.
  std::optional<InitializationResult> state = InitializationResult::Initialized;
  std::map<std::string, UserResponse> templates;
  // The key is the whole id list in order: an answer stored under {9, 10} is not found by {10, 9}
  // or by {9}.
  std::map<std::vector<int>, UserResponse> purposes;
  Area area = Area::Safe;
  Kit::Utilities::CallbackList<> updated;
  std::vector<Kit::Utilities::Callback<InitializationResult>> waiters;

  bool Ready() override { return state == InitializationResult::Initialized; }
  bool Ready() const override { return state == InitializationResult::Initialized; }
  // Answers inside the call when a state is known, a failed one included; otherwise the callback
  // is held until Report.
  void WhenReady(Kit::Utilities::Callback<InitializationResult> cb) override {
    if (state)
      cb(*state);
    else
      waiters.push_back(cb);
  }
  UserResponse GetConsent(std::string_view id) override {
    auto it = templates.find(std::string(id));
    return it == templates.end() ? UserResponse::Unknown : it->second;
  }
  UserResponse GetConsent(int, const std::vector<int>& ids) override {
    auto it = purposes.find(ids);
    return it == purposes.end() ? UserResponse::Unknown : it->second;
  }
  Area CurrentArea() override { return area; }
  Kit::Utilities::Connection SubscribeConsentUpdated(Kit::Utilities::Callback<> h) override {
    return updated.Add(h);
  }
  // The state is set before the callbacks run, so one that calls WhenReady again is answered at
  // once. The waiters are moved out first, so the loop never walks a vector that a callback could
  // change.
  void Report(InitializationResult r) {
    state = r;
    auto pending = std::move(waiters);
    waiters.clear();
    for (auto& w : pending) w(r);
  }
};

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets_["Config/TracelyConfig"] = kCatalogue;
    assets_["Config/AdjustAnalyticsServiceConfig"] = R"({"androidAppToken": "app0token"})";
    Launch();
  }
  void TearDown() override { Quit(); }

  void Launch() {
    engine::Application::SetPersistentDataPath(saves_.Path());
    platform::adjust::Adjust::Reset();
    platform::firebase::FirebaseAnalytics::Reset();
    platform::firebase::FirebaseApp::Reset();
    platform::firebase::Crashlytics::Reset();
    platform::analytics::AnalyticsEventLog::Reset();
    Kit::Managers::InternetConnectionManager::SetNetworkReachability(
        Kit::Managers::NetworkReachability::ReachableViaLocalAreaNetwork);
    // The lambda looks in assets_ at each read, so a test can change an asset after the launch as
    // long as the asset has not been read yet.
    previousReader_ = Kit::Utilities::SettingsAssets::SetReader(
        [this](std::string_view path) -> std::optional<std::string> {
          auto it = assets_.find(std::string(path));
          if (it == assets_.end()) return std::nullopt;
          return it->second;
        });
    engine_ = std::make_unique<engine::Engine>(sjtest::DeterministicOptions());
    engine_->Start();
    AnalyticsConsent::SetForTests(&consent_);
    Kit::ConsentModule::Provide(&consent_);
    Tracely::ResetForTests();
    AdjustAnalyticsService::ResetForTests();
    FirebaseAnalyticsService::ResetForTests();
    AdmostAnalyticsService::ResetForTests();
    Kit::CGFirebaseBridge::ResetForTests();
    Kit::CGAdmostBridge::ResetForTests();
  }

  // Does nothing without an engine, so TearDown can follow a test that has already quit. Answers
  // are settled while the engine still exists to run them, and the shared consent pointers are
  // cleared because consent_ dies with the fixture.
  void Quit() {
    if (!engine_) return;
    Settle();
    engine_->Quit();
    engine_->Step();
    engine_.reset();
    AnalyticsConsent::SetForTests(nullptr);
    Kit::ConsentModule::Provide(nullptr);
    Kit::Utilities::SettingsAssets::SetReader(previousReader_);
  }

  // Lets every stand-in answer and the posted answers run on the main thread.
  void Settle() {
    for (int i = 0; i < 6; ++i) {
      platform::adjust::Adjust::WaitIdle();
      platform::firebase::FirebaseApp::WaitIdle();
      engine_->RunFrames(1);
    }
  }

  // A failed ASSERT here leaves only this helper; the calling test goes on.
  void StartFirebaseBridge() {
    Kit::CGFirebaseBridge::Instance().Initialize();
    Settle();
    ASSERT_TRUE(Kit::CGFirebaseBridge::Instance().Ready());
  }

  // The event log's lines of one SDK and call.
  static std::vector<nlohmann::json> Lines(const std::string& sdk, const std::string& call = {}) {
    std::vector<nlohmann::json> picked;
    for (auto& line : platform::analytics::AnalyticsEventLog::Lines(sdk))
      if (call.empty() || line["call"] == call) picked.push_back(line);
    return picked;
  }

  // Declared before the engine, so the folder is removed only after the engine is destroyed.
  sjtest::TempDir saves_;
  std::unique_ptr<engine::Engine> engine_;
  FakeConsent consent_;
  std::map<std::string, std::string> assets_;
  Kit::Utilities::SettingsAssets::Reader previousReader_;
};

}  // namespace analyticstest
