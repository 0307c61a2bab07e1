// One launch of the game as the consent module sees it, for consent tests: a deterministic
// engine over a save folder that outlives it (a second Launch finds what the first stored),
// the app's settings assets, a regulation lookup the test answers, and a consent service
// (a fake by default; RegisterService may put the real one in its place).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "ConsentTestAssets.h"
#include "FakeConsentService.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSubsystem.h"
#include "services/consent/DataUsageConsentManager.h"
#include "services/consent/HeadlessConsentPrompt.h"
#include "services/consent/privacy/PrivacyPolicy.h"
#include "support/TestEngine.h"

namespace consenttest {

using CorvellaGames::Kitsmith::Utilities::SettingsAssets;
using CorvellaGames::PrivacyPolicyPopup::PrivacyPolicy;
using Manager = DataUsageConsentManager;

class ConsentFlow : public ::testing::Test {
 protected:
  void SetUp() override { Launch(); }
  void TearDown() override { Quit(); }

  void Launch() {
    engine::Application::SetPersistentDataPath(saves_.Path());  // also reloads the preferences
    engine_ = std::make_unique<engine::Engine>(sjtest::DeterministicOptions());
    engine_->AddSubsystem(std::make_unique<engine::ui::UiSubsystem>());
    engine_->Start();
    SettingsAssets::SetReader(AssetsWith({{"Config/DataUsageConsentConfig", "{}"}}));
    DataUsageConsentConfig* config = Manager::Config();
    ASSERT_NE(config, nullptr);
    config->SetEnabled(true);
    config->ForceCacheLocation = false;
    config->DefaultPopupPrefab = HeadlessConsentPrompt::kTemplateName;
    lookup_ = std::make_shared<FakeLookup>();
    config->DataRegulationLookupService = lookup_;
    PrivacyPolicy::Instance().Initialize();  // once per process; later calls change nothing
    Manager::ResetForTests();
    service_ = std::make_unique<FakeConsentService>();
    RegisterService();
    HeadlessConsentPrompt::SetScriptedAnswer(UserResponse::Yes);
    Manager::PreInitialize();
  }

  void Quit() {
    if (!engine_) return;
    engine_->RunFrames(3);  // let posted work land in this launch
    engine_->Quit();
    engine_->Step();
    engine_.reset();
    engine::ui::EventSystem::Reset();
    HeadlessConsentPrompt::SetScriptedAnswer(std::nullopt);
    SettingsAssets::SetReader({});
  }

  virtual void RegisterService() { Manager::RegisterService(service_.get()); }

  void Start() {
    reported_.reset();
    Manager::Instance().WhenReady([this](InitializationResult r) { reported_ = r; });
    Manager::Instance().Initialize();
  }
  void Run(double seconds) { engine_->RunSeconds(seconds); }

  sjtest::TempDir saves_;
  std::unique_ptr<engine::Engine> engine_;
  std::shared_ptr<FakeLookup> lookup_;
  std::unique_ptr<FakeConsentService> service_;
  std::optional<InitializationResult> reported_;
};

}  // namespace consenttest
