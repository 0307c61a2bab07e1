// One launch of the game as the ad module sees it, for ad tests: a deterministic engine with
// its UI over a save folder that outlives it (a second Launch finds what the first stored),
// the ad module's settings (defaults unless a test changes them) and the storage passphrase, the
// dummy mediation service with settings of the test's own, remote settings and the inventory
// reporting at once, and a recorder in front of analytics.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ads/core/Adlumen.h"
#include "ads/core/AdlumenDependencies.h"
#include "ads/core/AdlumenUtility.h"
#include "ads/core/FacadeFullScreenAds.h"
#include "ads/core/FacadePartialScreenAds.h"
#include "ads/core/Services/Dummy/DummyMediationService.h"
#include "ads/core/Services/Dummy/DummyRewardedVideoScreen.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSubsystem.h"
#include "framework/hoardly/Hoardly.h"
#include "framework/managers/InternetConnectionManager.h"
#include "framework/utilities/SettingsAssets.h"
#include "services/analytics/tunara/Tunara.h"
#include "support/TestEngine.h"

namespace adstest {

using namespace CorvellaGames::AdlumenModule;
using CorvellaGames::AdlumenModule::Services::Dummy::DummyMediationService;
using CorvellaGames::AdlumenModule::Services::Dummy::DummyMediationServiceConfig;
using CorvellaGames::Kitsmith::InitializationResult;
using CorvellaGames::Kitsmith::Managers::InternetConnectionManager;
using CorvellaGames::Kitsmith::Managers::NetworkReachability;

// Records every analytics call as one line: "firebase <event>", "impression <revenue>",
// "adjust-revenue <revenue>", "adjust-ecpm <event> <amount>", "adjust <event>".
class RecordingAnalytics final : public IAdAnalytics {
 public:
  // One recorded call. The parameters stay empty for the Adjust calls, which carry none.
  struct Sent {
    std::string line;
    AdAnalyticsParameters parameters;
  };
  // Kept in call order. Launch does not clear it, so after a relaunch within one test the lines of
  // the earlier launch are still here.
  std::vector<Sent> sent;

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (const auto& s : sent) lines.push_back(s.line);
    return lines;
  }
  size_t Count(const std::string& line) const {
    size_t n = 0;
    for (const auto& s : sent) n += s.line == line;
    return n;
  }
  // Returns the first match, or null if there is none. The pointer leads into sent, so the next
  // recorded call may invalidate it when the vector grows.
  const Sent* Find(const std::string& line) const {
    for (const auto& s : sent)
      if (s.line == line) return &s;
    return nullptr;
  }

  void SendFirebaseCustom(const std::string& name, const AdAnalyticsParameters& p) override {
    sent.push_back({"firebase " + name, p});
  }
  // Only the revenue goes into the line and the text arguments are dropped, so a test can compare
  // whole lines: a revenue of 0.005 gives "impression 0.005".
  void SendFirebaseAdImpression(double revenue, const std::string&, const std::string&,
                                const std::string&, const std::string&, const std::string&,
                                const AdAnalyticsParameters& p) override {
    sent.push_back({"impression " + AdlumenUtility::Invariant(revenue), p});
  }
  void SendAdjustAdRevenue(double revenue, const std::string&, const std::string&,
                           const std::string&, const std::string&, const std::string&) override {
    sent.push_back({"adjust-revenue " + AdlumenUtility::Invariant(revenue), {}});
  }
  void SendAdjustEcpmEvent(const std::string& name, double amount, const std::string&) override {
    sent.push_back({"adjust-ecpm " + name + " " + AdlumenUtility::Invariant(amount), {}});
  }
  void SendAdjustCustom(const std::string& name) override {
    sent.push_back({"adjust " + name, {}});
  }
  // The event names append the threshold to a fixed prefix, so a test can spell out the line it
  // expects: EcpmEventName(50) gives "ecpmGreaterThan50".
  std::string EcpmEventName(int32_t t) override { return "ecpmGreaterThan" + std::to_string(t); }
  std::string CumulativeRevenueEventName(int32_t c) override {
    return "cumulativeRevenueGreaterThan" + std::to_string(c);
  }
  std::string CumulativeRevenueCountEventName(int32_t c) override {
    return "cumulativeRevenueCountGreaterThan" + std::to_string(c);
  }
  std::string AdImpressionCountEventName(int32_t n) override {
    return "adimpsx" + std::to_string(n);
  }
};

// To act out a restart, a test calls Quit and then Launch again. The save folder and the recorder
// are members of the fixture and so carry over, while the engine, the settings and the module
// singletons start afresh.
class AdsLaunch : public ::testing::Test {
 protected:
  void SetUp() override { Launch(); }
  // Quits first, so that the last frames still find the analytics recorder in place, and then
  // undoes the process-wide hooks. Analytics must be cleared here because it points at a member of
  // this fixture, which is about to be destroyed.
  void TearDown() override {
    Quit();
    AdlumenDependencies::SetAnalytics(nullptr);
    DummyMediationService::SetSettingsForTesting(nullptr);
    engine::Application::SetReachabilityOverride(std::nullopt);
    // These flags belong to the classes and not to an object, so a value left set would reach the
    // next test in the same process.
    CappedFullScreenAd::SetServedInThisGame(false);
    FacadePartialScreenAd::SetServedInThisGame(false);
  }

  // The order matters: the save path comes before the engine, the settings reader before the first
  // use of the ad settings, and the singleton resets before the test's own dummy settings and
  // recorder are installed. Anything a test changes in Config(), Dummy() or the connection has to
  // be changed after Launch, which puts it back.
  void Launch() {
    engine::Application::SetPersistentDataPath(saves_.Path());  // also reloads the preferences
    engine_ = std::make_unique<engine::Engine>(sjtest::DeterministicOptions());
    engine_->AddSubsystem(std::make_unique<engine::ui::UiSubsystem>());
    engine_->Start();
    // Answers by path: the ad settings are an empty JSON object, the vault settings come from the
    // source tree, and any other asset counts as absent.
    CorvellaGames::Kitsmith::Utilities::SettingsAssets::SetReader(
        [](std::string_view path) -> std::optional<std::string> {
          if (path == "Config/AdlumenConfig") return std::string("{}");
          if (path != "Config/VaultyConfig") return std::nullopt;
          std::ifstream in(std::string(SJ_SOURCE_DIR) + "/data/" + std::string(path) + ".json");
          std::ostringstream text;
          text << in.rdbuf();
          return text.str();
        });
    AdlumenConfig* config = Adlumen::Config();
    // A failed assertion leaves only this function. From SetUp that also skips the test body, but
    // a test that calls Launch itself would carry on with a half-prepared launch.
    ASSERT_NE(config, nullptr);
    // Undoes changes that an earlier test or launch made to the shared settings object.
    config->RestoreDefaults();
    Adlumen::ResetForTests();
    DummyMediationService::ResetForTests();
    CorvellaGames::TunaraModule::Tunara::ResetForTests();
    CorvellaGames::HoardlyModule::Hoardly::ResetForTests();
    AdlumenUtility::ResetForTests();
    auto dummy = std::make_unique<DummyMediationServiceConfig>();
    dummy->ShowRewardedVideoOnScreen = false;  // answered by the setting unless a test shows it
    // The raw pointer is taken before the move hands ownership over. The next Launch installs a
    // new object, so a reference obtained from Dummy() must not be kept across launches.
    dummySettings_ = dummy.get();
    DummyMediationService::SetSettingsForTesting(std::move(dummy));
    AdlumenDependencies::SetAnalytics(&analytics_);
    // Each launch begins online, even if the test was offline before; call SetOnline(false) after
    // Launch, not before.
    SetOnline(true);
  }

  // Does nothing without an engine, so a test may quit by itself and TearDown can still call this.
  void Quit() {
    if (!engine_) return;
    // Work due within the next three frames is still carried out before the quit.
    engine_->RunFrames(3);
    engine_->Quit();
    // Gives the engine one more step after the quit request before it is destroyed.
    engine_->Step();
    engine_.reset();
    engine::ui::EventSystem::Reset();
    CorvellaGames::Kitsmith::Utilities::SettingsAssets::SetReader({});
  }

  // Reachability is held in two places, the engine's override and the framework's connection
  // manager, each with its own enum of the same name. Both are set together so that code asking
  // either gets the same answer.
  void SetOnline(bool online) {
    auto platform = online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                           : engine::NetworkReachability::NotReachable;
    engine::Application::SetReachabilityOverride(platform);
    InternetConnectionManager::SetNetworkReachability(
        online ? NetworkReachability::ReachableViaLocalAreaNetwork
               : NetworkReachability::NotReachable);
  }

  AdlumenConfig& Config() { return *Adlumen::Config(); }
  DummyMediationServiceConfig& Dummy() { return *dummySettings_; }

  // Registers the dummy service and starts the module; remote settings and the inventory
  // report (as failures, having no settings) at once.
  void Start(bool registerService = true) {
    // Registration comes before the module's Initialize, so the service is known when the module
    // starts. Passing false starts it without this registration.
    if (registerService) DummyMediationService::Instance().RegisterToModule();
    CorvellaGames::TunaraModule::Tunara::Instance().Initialize();
    CorvellaGames::HoardlyModule::Hoardly::Instance().Initialize();
    // Cleared so that a result found later belongs to this start; it stays empty until the module
    // reports.
    reported_.reset();
    // Attached before Initialize, so a result delivered during that call is caught too.
    Adlumen::Instance().WhenReady([this](InitializationResult r) { reported_ = r; });
    Adlumen::Instance().Initialize();
  }
  void Run(double seconds) { engine_->RunSeconds(seconds); }
  void Frames(uint64_t n) { engine_->RunFrames(n); }

  sjtest::TempDir saves_;
  std::unique_ptr<engine::Engine> engine_;
  RecordingAnalytics analytics_;
  // Not owned, and null until the first Launch has installed the settings.
  DummyMediationServiceConfig* dummySettings_ = nullptr;
  std::optional<InitializationResult> reported_;
};

}  // namespace adstest
