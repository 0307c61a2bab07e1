// Shared set-up of the bridge tests: a deterministic engine, the network up, a consent module
// whose answers the test sets, fresh bridges and SDK stand-ins, and a pump that waits for the
// stand-ins' threads and runs the frames that take their posted answers.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Engine.h"
#include "framework/consent/IConsentModule.h"
#include "framework/managers/InternetConnectionManager.h"
#include "framework/utilities/SettingsAssets.h"
#include "platform/adjust/Adjust.h"
#include "platform/admost/AMRSDK.h"
#include "platform/facebook/FB.h"
#include "platform/firebase/Crashlytics.h"
#include "platform/firebase/FirebaseApp.h"
#include "platform/onlineservices/OnlineServices.h"
#include "support/TestEngine.h"

namespace bridgetest {

using namespace CorvellaGames::Kitsmith;
using CorvellaGames::DataUsageConsent::Area;
using CorvellaGames::DataUsageConsent::UserResponse;

// Stands in for the consent module. A test sets the public fields directly, or clears state and
// calls Report later to play a module that answers late.
class FakeConsentModule : public IConsentModule {
 public:
  std::optional<InitializationResult> state;  // none: not reported yet
  std::map<std::string, UserResponse> answers;
  Area area = Area::Safe;
  Utilities::CallbackList<> updated;
  std::vector<Utilities::Callback<InitializationResult>> waiters;

  // A module that has reported a failure is still not ready, though its waiters have been called.
  bool Ready() const override { return state == InitializationResult::Initialized; }
  // Calls back at once when a result is known; otherwise the callback waits for Report.
  void WhenReady(Utilities::Callback<InitializationResult> callback) override {
    if (state) {
      callback(*state);
    } else {
      waiters.push_back(callback);
    }
  }
  UserResponse GetConsent(std::string_view id) override {
    auto it = answers.find(std::string(id));
    return it == answers.end() ? UserResponse::Unknown : it->second;
  }
  Area CurrentArea() override { return area; }
  Utilities::Connection SubscribeConsentUpdated(Utilities::Callback<> handler) override {
    return updated.Add(handler);
  }

  void Report(InitializationResult result) {
    // The state is set before the waiters run, so a callback that asks again is answered at once.
    // The list is moved out first, so the loop does not walk a vector that a callback could
    // change.
    state = result;
    auto pending = std::move(waiters);
    waiters.clear();
    for (auto& w : pending) w(result);
  }
};

class BridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::admost::AMRSDK::Reset();
    platform::adjust::Adjust::Reset();
    platform::facebook::FB::Reset();
    platform::firebase::FirebaseApp::Reset();
    platform::firebase::Crashlytics::Reset();
    platform::onlineservices::OnlineServices::Reset();
    Managers::InternetConnectionManager::SetNetworkReachability(
        Managers::NetworkReachability::ReachableViaLocalAreaNetwork);
    consent_.state = InitializationResult::Initialized;
    ConsentModule::Provide(&consent_);
    // The reader looks into assets_ on each call, so a test may add or remove assets after SetUp.
    previousReader_ = Utilities::SettingsAssets::SetReader(
        [this](std::string_view path) -> std::optional<std::string> {
          auto it = assets_.find(std::string(path));
          if (it == assets_.end()) return std::nullopt;
          return it->second;
        });
    engine_->Start();
  }
  void TearDown() override {
    // Outstanding answers run while the consent module and the reader are still in place. Both
    // refer to this fixture, so they are taken out before it goes away.
    Settle();
    ConsentModule::Provide(nullptr);
    Utilities::SettingsAssets::SetReader(previousReader_);
  }
  // Lets every stand-in answer and the posted answers run on the main thread.
  void Settle() {
    // Each round first waits for the SDK threads, then runs a frame for what they posted. That
    // frame may start further SDK work, whose answer needs another round.
    for (int i = 0; i < 6; ++i) {
      platform::admost::AMRSDK::WaitIdle();
      platform::adjust::Adjust::WaitIdle();
      platform::facebook::FB::WaitIdle();
      platform::firebase::FirebaseApp::WaitIdle();
      platform::onlineservices::OnlineServices::WaitIdle();
      engine_->RunFrames(1);
    }
  }
  template <class Bridge>
  std::optional<InitializationResult> ReportedBy(Bridge& bridge) {
    std::optional<InitializationResult> result;
    // Relies on WhenReady calling back at once for a result already reported, so the tests call
    // this after Settle.
    bridge.WhenReady([&result](InitializationResult r) { result = r; });
    return result;
  }

  sjtest::TestEngine engine_;
  FakeConsentModule consent_;
  std::map<std::string, std::string> assets_;
  Utilities::SettingsAssets::Reader previousReader_;
};

}  // namespace bridgetest
