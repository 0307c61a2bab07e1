/*
 * Starts the dummy service and lends its settings to the units. The settings sit in one
 * process-wide slot outside the service object, so ResetForTests gives fresh units but leaves the
 * settings as they are. Initialize waits for nothing and reports the outcome the settings choose.
 */
#include "ads/core/Services/Dummy/DummyMediationService.h"

#include <atomic>

#include "framework/core/CGUtility.h"
#include "framework/logging/LogManager.h"

namespace CorvellaGames::AdlumenModule::Services::Dummy {
namespace {

using Kitsmith::InitializationResult;

struct SettingsSlot {
  std::unique_ptr<DummyMediationServiceConfig> loaded;
  bool tried = false;
};

SettingsSlot& Slot() {
  static SettingsSlot* slot = new SettingsSlot();
  return *slot;
}

}  // namespace

DummyMediationService& DummyMediationService::Instance() {
  return Kitsmith::ResettableInstance<DummyMediationService>::Get();
}

void DummyMediationService::ResetForTests() {
  Kitsmith::ResettableInstance<DummyMediationService>::Reset();
}

CorvellaGames::Utilities::ILog& DummyMediationService::Logger() {
  return CorvellaGames::Utilities::LogManager::GetLogger("Adlumen-Dummy");
}

void DummyMediationService::RegisterToModule() {
  Adlumen::RegisterService(this);
}

// Settings() is called for its side effect, the first load of the asset. Unlike Settings(), this
// returns null when the asset is missing.
const DummyMediationServiceConfig* DummyMediationService::Config() const {
  Settings();
  return Slot().loaded.get();
}

const DummyMediationServiceConfig& DummyMediationService::Settings() {
  SettingsSlot& slot = Slot();
  // tried stops a missing asset from being looked up again on each call.
  if (!slot.loaded && !slot.tried) {
    slot.tried = true;
    slot.loaded = Kitsmith::CGUtility::LoadConfig<DummyMediationServiceConfig>();
  }
  if (slot.loaded) return *slot.loaded;
  static const DummyMediationServiceConfig defaults;
  return defaults;
}

void DummyMediationService::SetSettingsForTesting(
    std::unique_ptr<DummyMediationServiceConfig> settings) {
  // Null clears tried as well, which lets the next Settings() load the asset. References from
  // earlier Settings() calls dangle after this.
  Slot().tried = settings != nullptr;
  Slot().loaded = std::move(settings);
}

void DummyMediationService::Initialize(SetResult setResult) {
  banner_.Initialize();
  interstitial_.Initialize();
  rewardedVideo_.Initialize();
  appOpen_.Initialize();
  mrec_.Initialize();
  initState_ = Settings().InitializeSuccessfully ? InitializationResult::Initialized
                                                 : InitializationResult::FailedToInitialize;
  // Set before setResult, so the reason is in place when the result is reported.
  if (initState_ == InitializationResult::FailedToInitialize)
    SetFailureReason(Kitsmith::FailureReason::ThirdParty);
  setResult(initState_);
}

}  // namespace CorvellaGames::AdlumenModule::Services::Dummy
