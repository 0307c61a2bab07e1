/*
 * Shared steps behind an ad unit's life: a load start takes a fresh AdRecordSet, the loaded
 * callback passes its AdInfo through FillFromAdInfo, and a failure wraps its code with NewError.
 * PostToMainThread tests the owner when the work runs, so a callback that outlives its unit does
 * nothing. The helpers keep no state of their own; the records belong to the caller.
 */
#include "ads/applovin/AdRecords.h"

#include <sys/utsname.h>

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/time/Time.h"
#include "framework/logging/LogManager.h"
#include "framework/utilities/DateTimeUtility.h"
#include "framework/utilities/MainThreadDispatcher.h"
#include "platform/applovin/MaxSdk.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin {
namespace {

std::pair<std::string, std::string> DeviceAndSystem() {
  utsname name{};
  // A failed uname still yields both texts, so the parameter list has the same three keys on every
  // device.
  if (uname(&name) != 0) return {"unknown", "unknown"};
  // For example sysname "Linux" and release "5.10" give "Linux 5.10".
  return {std::string(name.machine), std::string(name.sysname) + " " + name.release};
}

}  // namespace

ExtraParameterList MakeExtraParameters() {
  const auto [device, system] = DeviceAndSystem();
  return {{"app_version", engine::Application::Version()},
          {"device_model", device},
          {"os_version", system}};
}

std::string ExtraParametersJson(const ExtraParameterList& parameters) {
  // ordered_json keeps the order of insertion, where the plain json type would sort the keys. A
  // repeated key keeps its first place and takes the last value.
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (const auto& [key, value] : parameters) json[key] = value;
  return json.dump();
}

Utilities::ILog& ApplovinLogger() {
  return Utilities::LogManager::GetLogger("Adlumen-Applovin");
}

AdRecordSet NewLoadRecords(const std::string& adUnitId, const char* format) {
  // New objects on each call, so a listener that still holds the records of an earlier load does
  // not see them change.
  AdRecordSet records;
  records.data = std::make_shared<AdDTO>();
  records.data->Id = adUnitId;
  records.data->Format = format;
  records.data->StartLoadingTime = Kitsmith::Utilities::DateTimeUtility::UtcNow();
  records.data->MediationSource = "AppLovin";
  records.error = std::make_shared<AdErrorDTO>();
  records.revenue = std::make_shared<AdRevenueDTO>();
  return records;
}

void FillFromAdInfo(AdDTO& data, const platform::applovin::AdInfo& info,
                    bool withNetworkPlacement) {
  // Taken when this runs, so for a posted callback it includes the wait for the main thread.
  data.EndLoadingTime = Kitsmith::Utilities::DateTimeUtility::UtcNow();
  data.Tag = info.Placement;
  data.Id = info.AdUnitIdentifier;
  data.Format = info.AdFormat;
  data.Source = info.NetworkName;
  data.Country = platform::applovin::MaxSdk::GetSdkConfiguration().CountryCode;
  data.CreativeId = info.CreativeIdentifier;
  data.WaterfallLatency = info.WaterfallInfo.LatencyMillis;
  if (withNetworkPlacement) data.NetworkPlacement = info.NetworkPlacement;
  data.SetEcpm(info.Revenue);
}

AdErrorDTOPtr NewError(AdOpError op, platform::applovin::ErrorCode code) {
  auto error = std::make_shared<AdErrorDTO>();
  error->OpType = op;
  error->Reason = std::to_string(static_cast<int32_t>(code));
  return error;
}

void PostToMainThread(std::weak_ptr<void> owner, std::function<void()> work) {
  Kitsmith::Utilities::MainThreadDispatcher::Enqueue(
      [owner = std::move(owner), work = std::move(work)] {
        // The lock only tests that the owner lives and is not held while the work runs, so the
        // owner must be destroyed on the main thread too.
        if (owner.lock()) work();
      });
}

double LocalSeconds() {
  return engine::Time::RealtimeSinceStartupAsDouble();
}

std::string LocalDateText() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  // The format gives 19 characters (10 for the date, a space, 8 for the time), so 32 bytes hold it
  // with its terminator.
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
  return text;
}

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
