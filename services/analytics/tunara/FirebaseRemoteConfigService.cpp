/*
 * Brings up Firebase Remote Config in a chain of asynchronous steps and then answers typed reads.
 * Once the Firebase bridge is ready the order is config settings (when customised), defaults,
 * fetch, activate, report; each step starts the next from its completion on the main thread. A
 * failed step reports the failure once through Abort, yet the chain runs on through the fetch, and
 * Activate is where it stops. Reads use the module's own defaults until the SDK holds them, and
 * again after an abort.
 */
#include "services/analytics/tunara/FirebaseRemoteConfigService.h"

#include <limits>

#include "engine/MainThread.h"
#include "engine/routine/Routine.h"
#include "framework/bridges/CGFirebaseBridge.h"
#include "framework/core/CGUtility.h"
#include "framework/managers/TimeoutManager.h"
#include "platform/firebase/FirebaseRemoteConfig.h"

namespace CorvellaGames::TunaraModule {
namespace {

using Kitsmith::InitializationResult;
using Kitsmith::RemoteFieldKind;
using Kitsmith::RemoteValue;
using platform::firebase::FirebaseRemoteConfig;
using platform::firebase::RemoteConfigTaskResult;

// The slot is never destroyed, so the settings stay usable while other statics are torn down at
// exit.
std::unique_ptr<FirebaseRemoteConfigServiceConfig>& SettingsSlot() {
  static auto* slot = new std::unique_ptr<FirebaseRemoteConfigServiceConfig>();
  return *slot;
}

// The SDK answers on its own thread; the steps go on on the main thread.
FirebaseRemoteConfig::Done OnMainThread(std::function<void(RemoteConfigTaskResult)> step) {
  return [step = std::move(step)](RemoteConfigTaskResult result) {
    engine::MainThread::Post([step, result] { step(result); });
  };
}

}  // namespace

void FirebaseRemoteConfigService::ResetForTests() {
  Kitsmith::ResettableInstance<FirebaseRemoteConfigService>::Reset();
  // The settings live outside the instance, so they are dropped separately and the next Settings
  // call loads them afresh.
  SettingsSlot().reset();
}

void FirebaseRemoteConfigService::Register() {
  Instance().RegisterToModule();
}

// Loads on first use and keeps the result. A failed load leaves the slot empty, so the next call
// tries again and callers must expect null until one has succeeded.
FirebaseRemoteConfigServiceConfig* FirebaseRemoteConfigService::Settings() {
  auto& slot = SettingsSlot();
  if (!slot) slot = Kitsmith::CGUtility::LoadConfig<FirebaseRemoteConfigServiceConfig>();
  return slot.get();
}

void FirebaseRemoteConfigService::Initialize(SetResult setResult) {
  SJ_MAIN_THREAD_ONLY("FirebaseRemoteConfigService::Initialize");
  initResult_ = std::move(setResult);
  FirebaseRemoteConfigServiceConfig* config = Settings();
  // Chosen once and kept, because the start and every later stop must name the same time-out
  // context. A missing config falls back to the shared one.
  timeoutContext_ = config && config->CustomInitializationTimeoutContext
                        ? ServiceName
                        : Kitsmith::Managers::TimeoutManager::InitializationContext;
  if (!config) {
    Logger().Error("Config is null");
    Abort(Kitsmith::FailureReason::InvalidConfig);
    return;
  }
  // Off, this setting delays the time-out until the bridge turns out not to be ready; if the
  // bridge is already up, none is started. timeoutStarted_ records which case applied, so that the
  // stops match a start.
  if (config->StartTimeoutBeforeFirebaseSdkReady) {
    StartTimeout(timeoutContext_);
    timeoutStarted_ = true;
  }
  Kitsmith::CGFirebaseBridge& bridge = Kitsmith::CGFirebaseBridge::Instance();
  if (bridge.Ready()) {
    // Here the time-out covers the bridge only; with StopTimeoutAfterFetchingComplete set it keeps
    // running until AfterFetch.
    if (!config->StopTimeoutAfterFetchingComplete && timeoutStarted_) StopTimeout(timeoutContext_);
    Configure();
    return;
  }
  if (!timeoutStarted_) {
    StartTimeout(timeoutContext_);
    timeoutStarted_ = true;
  }
  bridge.WhenReady([this](InitializationResult result) {
    auto go_on = [this, result] {
      FirebaseRemoteConfigServiceConfig* settings = Settings();
      if (settings && !settings->StopTimeoutAfterFetchingComplete && timeoutStarted_)
        StopTimeout(timeoutContext_);
      if (result != InitializationResult::Initialized) {
        Logger().Error("Firebase is failed to initialize");
        Abort(Kitsmith::FailureReason::ThirdParty);
        return;
      }
      Configure();
    };
    // The members used in go_on are unguarded, so a bridge answer from another thread is queued to
    // the main thread.
    if (engine::MainThread::IsMainThread())
      go_on();
    else
      engine::MainThread::Post(go_on);
  });
}

// Reached only after Initialize has found a config, hence no null check. Without custom settings
// the SDK keeps its own and the chain goes straight to the defaults.
void FirebaseRemoteConfigService::Configure() {
  FirebaseRemoteConfigServiceConfig* config = Settings();
  if (!config->CustomConfigSettings) {
    SetDefaults();
    return;
  }
  Logger().Debug("Set config settings");
  platform::firebase::ConfigSettings settings;
  settings.FetchTimeoutInMilliseconds = config->fetchTimeout;
  settings.MinimumFetchIntervalInMilliseconds = config->minimumFetchInterval;
  FirebaseRemoteConfig::DefaultInstance().SetConfigSettingsAsync(
      settings, OnMainThread([this](RemoteConfigTaskResult result) {
        // Failure does not end the chain here: the defaults are still set, but the abort has been
        // reported and Activate will stop.
        StepFailed("Error occured while SetConfigSettings. ", result);
        SetDefaults();
      }));
}

void FirebaseRemoteConfigService::SetDefaults() {
  Logger().Debug("Set defaults");
  std::map<std::string, nlohmann::json> defaults;
  // Keyed by id, so of two entries with the same id the later one wins.
  for (const auto& entry : Tunara::Instance().DefaultRemoteVariables())
    defaults[entry.id] = entry.value.ToJson();
  FirebaseRemoteConfig::DefaultInstance().SetDefaultsAsync(
      defaults, [this](RemoteConfigTaskResult result) {
        // Set on the SDK's thread, as soon as the task ends, with or without error.
        firebaseDefaultConfigReady_.store(true);
        // Abort and Fetch work on main-thread state, so only the atomic flag is set before this
        // hop.
        engine::MainThread::Post([this, result] {
          StepFailed("Error occured while SetDefaults. ", result);
          Fetch();
        });
      });
}

void FirebaseRemoteConfigService::Fetch() {
  Logger().Debug("Fetch configurations");
  FirebaseRemoteConfigServiceConfig* config = Settings();
  // One flag per fetch, shared by the SDK's answer and the time-out below. Whichever comes first
  // clears it and moves the chain on; the other sees false and returns, so AfterFetch runs once
  // per fetch. It is a plain bool, so both sides must run on the same thread.
  auto pending = std::make_shared<bool>(true);
  fetchPending_ = pending;
  auto answered = OnMainThread([this, pending](RemoteConfigTaskResult result) {
    if (!*pending) return;  // the fetch's time-out has already moved on
    *pending = false;
    StepFailed("Error occured while Fetch. ", result);
    AfterFetch();
  });
  // The fetch is bounded by the configured fetch time-out whatever state the bridge was in, so
  // a hung fetch cannot hold the loading screen.
  float bound = static_cast<float>(config->fetchTimeout) / 1000.f;
  // fetchTimeout is in milliseconds and Invoke takes seconds: 3000 gives a bound of 3.0. The bound
  // holds even when CustomConfigSettings is off and the SDK was not given that value.
  engine::Routines::Invoke(
      [this, pending, bound] {
        if (!*pending) return;
        *pending = false;
        // A made-up failed result sends the time-out down the same path as an SDK error: logged,
        // aborted, then AfterFetch.
        RemoteConfigTaskResult timedOut;
        timedOut.faulted = true;
        timedOut.errorCode = 0;
        timedOut.message = "The fetch did not complete within " +
                           std::to_string(static_cast<int64_t>(bound * 1000.f)) + " ms";
        StepFailed("Error occured while Fetch. ", timedOut);
        AfterFetch();
      },
      bound);
  if (config->CustomFetchCacheDuration)
    FirebaseRemoteConfig::DefaultInstance().FetchAsync(config->fetchCacheDuration, answered);
  else
    FirebaseRemoteConfig::DefaultInstance().FetchAsync(answered);
}

// Also runs after a failed fetch, so that the start-up time-out is stopped in that case too;
// Activate then returns at once.
void FirebaseRemoteConfigService::AfterFetch() {
  FirebaseRemoteConfigServiceConfig* config = Settings();
  if (config->StopTimeoutAfterFetchingComplete && timeoutStarted_) StopTimeout(timeoutContext_);
  Activate();
}

void FirebaseRemoteConfigService::Activate() {
  if (abortActivation_) return;  // no success report after an abort
  Logger().Debug("Activate configurations");
  FirebaseRemoteConfig::DefaultInstance().ActivateAsync(
      OnMainThread([this](RemoteConfigTaskResult result) {
        StepFailed("Error occured while ActivateFirebase. ", result);
        // Called after a failed activation as well; Finish then finds aborted_ set and sends no
        // second report.
        Finish();
      }));
}

void FirebaseRemoteConfigService::Finish() {
  if (aborted_) return;
  initResult_(InitializationResult::Initialized);
}

// Returns false and does nothing for a successful result. For a faulted one it logs the code and
// message behind the step's prefix and aborts, so callers need no failure report of their own.
bool FirebaseRemoteConfigService::StepFailed(const char* prefix,
                                             const RemoteConfigTaskResult& result) {
  if (!result.faulted) return false;
  Logger().Fatal(std::string(prefix) + "Error code: " + std::to_string(result.errorCode) + " " +
                 result.message);
  Abort(Kitsmith::FailureReason::ThirdParty);
  return true;
}

void FirebaseRemoteConfigService::Abort(Kitsmith::FailureReason reason) {
  // Set ahead of the early return, so every abort blocks activation and switches GetValue to the
  // module's defaults.
  abortActivation_ = true;
  if (aborted_) return;  // one failure report
  aborted_ = true;
  // Only the first reason is kept, and it is in place before the result is reported.
  SetFailureReason(reason);
  initResult_(InitializationResult::FailedToInitialize);
}

RemoteValueResult FirebaseRemoteConfigService::GetValue(const Kitsmith::RemoteFieldType& type,
                                                        const std::string& key) {
  RemoteValueResult out;
  // The recorded default goes back in the kind it was stored in; type is not consulted on this
  // path. A key without one gives an empty result and a warning.
  if (!firebaseDefaultConfigReady_.load() || abortActivation_) {
    const RemoteValue* fallback = Tunara::Instance().FindDefault(key);
    if (!fallback) {
      Logger().Warn(key + " isn't in defaultValues dictionary. Returning\"default\"...");
      return out;
    }
    out.value = *fallback;
    return out;
  }
  platform::firebase::ConfigValue value = FirebaseRemoteConfig::DefaultInstance().GetValue(key);
  switch (type.kind) {
    case RemoteFieldKind::Bool:
      out.value = value.BooleanValue();
      break;
    case RemoteFieldKind::Int64:
      out.value = value.LongValue();
      break;
    case RemoteFieldKind::Int32: {
      int64_t n = value.LongValue();
      // A number that does not fit is refused, not cut: 3000000000 sets the error and leaves the
      // value empty.
      if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max()) {
        out.error = "Value was either too large or too small for an Int32.";
        return out;
      }
      out.value = static_cast<int32_t>(n);
      break;
    }
    case RemoteFieldKind::Float:
      out.value = static_cast<float>(value.DoubleValue());
      break;
    case RemoteFieldKind::Double:
      out.value = value.DoubleValue();
      break;
    case RemoteFieldKind::Enum:
      // Handed on as the bare number, without the enum's type name.
      out.value = value.LongValue();
      break;
    case RemoteFieldKind::Text:
    case RemoteFieldKind::Structure:
      // A structure comes back as its raw text; parsing is left to the caller.
      out.value = value.StringValue();
      break;
  }
  return out;
}

}  // namespace CorvellaGames::TunaraModule
