/*
 * Starts the Admost SDK once the consent module has reported, and passes the outcome on as this
 * unit's result. Initialize stores the result callback, StartSdk builds the SDK's settings from
 * the config and the consent answers, and OnInitialized reports success or failure. After the
 * first success it also hands Adjust's id to the SDK.
 */
#include "framework/bridges/CGAdmostBridge.h"

#include <nlohmann/json.hpp>

#include "framework/core/CGUtility.h"
#include "framework/utilities/MainThreadDispatcher.h"
#include "platform/adjust/Adjust.h"
#include "platform/admost/AMRSDK.h"

namespace CorvellaGames::Kitsmith {
namespace {

using DataUsageConsent::Area;
using DataUsageConsent::UserResponse;

}  // namespace

void AdmostConfig::Deserialize(const nlohmann::json& json) {
  // Each current value serves as the default, so a key missing from the JSON leaves its field
  // unchanged.
  IosAppId = json.value("IosAppId", IosAppId);
  AndroidAppId = json.value("AndroidAppId", AndroidAppId);
  IsHuaweiApp = json.value("IsHuaweiApp", IsHuaweiApp);
  IsApiHttps = json.value("IsApiHttps", IsApiHttps);
}

void CGAdmostBridge::Inject() {
  Instance().Initialize();
}

void CGAdmostBridge::Initialize(SetResult setResult) {
  // Must come before the wait: without a consent module StartSdk runs at once and may report a
  // failure straight away.
  initEvent_.Keep(std::move(setResult));
  WhenConsentReady(Logger(), "CGAdmostBridge", [this] { StartSdk(); });
}

void CGAdmostBridge::StartSdk() {
  admostConfig_ = CGUtility::LoadConfig<AdmostConfig>();
  if (!admostConfig_ || admostConfig_->AndroidAppId.empty()) {
    if (admostConfig_) Logger().Error("Application ID is invalid!");
    initEvent_.Fail(FailureReason::InvalidConfig);
    return;
  }
  platform::admost::AMRSdkConfig config;
  config.ApplicationIdAndroid = admostConfig_->AndroidAppId;
  config.IsUserChild = IsChildApp ? "1" : "0";
  config.IsHuaweiApp = admostConfig_->IsHuaweiApp;
  config.IsApiHttps = admostConfig_->IsApiHttps;
  UserResponse answer = ConsentFor(ADMOST_TEMPLATE_ID);
  // Any answer other than Yes or No leaves UserConsent at the SDK config's own default.
  if (answer == UserResponse::Yes) config.UserConsent = "1";
  if (answer == UserResponse::No) config.UserConsent = "0";
  Logger().Info(std::string("Admost consent: ") + DataUsageConsent::UserResponseName(answer));
  IConsentModule* consent = ConsentModule::Get();
  // Without a consent module the area counts as Safe, so both the GDPR and the CCPA flags are "0".
  Area area = consent ? consent->CurrentArea() : Area::Safe;
  config.SubjectToGDPR = area == Area::EuropeEconomicArea ? "1" : "0";
  config.SubjectToCCPA = area == Area::California ? "1" : "0";
  platform::admost::AMRSDK::startWithConfig(config, [this](bool success, std::string error) {
    // The result is handed to the dispatcher because ReportOnce may be used only on the main
    // thread; the text is captured by value to outlive the callback.
    Utilities::MainThreadDispatcher::Enqueue(
        [this, success, error] { OnInitialized(success, error); });
  });
}

void CGAdmostBridge::OnInitialized(bool success, const std::string& error) {
  if (!success) {
    Logger().Error("OnInitialized: " + error);
    initEvent_.Fail(FailureReason::ThirdParty);
    return;
  }
  Logger().Info("OnInitialized");
  bool first = initEvent_.Succeed();
  // A repeated success ends here, so the Adjust id is requested once per run.
  if (!first) return;
  platform::adjust::Adjust::GetAdid([this](std::string id) {
    Utilities::MainThreadDispatcher::Enqueue([this, id] {
      platform::admost::AMRSDK::setAdjustUserId(id);
      Logger().Debug("Admost SDK adjust user id: " + id);
    });
  });
}

}  // namespace CorvellaGames::Kitsmith
