// The rules that every AppLovin unit shares to turn the SDK's callbacks into the ad records:
// the custom data sent with every ad, the fresh records of a load start, the record filled
// from a loaded ad, the error records, and the hand-over of each callback to the main thread
// (through MainThreadDispatcher; dropped when the unit is gone by then). Main thread, except
// PostToMainThread, which the SDK's thread calls.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/core/AdDTO.h"
#include "ads/core/AdErrorDTO.h"
#include "ads/core/AdRevenueDTO.h"
#include "framework/logging/ILog.h"
#include "platform/applovin/MaxSdkTypes.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin {

// "app_version", "device_model", "os_version" in that order.
using ExtraParameterList = std::vector<std::pair<std::string, std::string>>;
ExtraParameterList MakeExtraParameters();
// The compact JSON object of the list, keys in order.
std::string ExtraParametersJson(const ExtraParameterList& parameters);

// The service's logger, "Adlumen-Applovin".
Utilities::ILog& ApplovinLogger();

// The three records of a load start.
struct AdRecordSet {
  AdDTOPtr data;
  AdRevenueDTOPtr revenue;
  AdErrorDTOPtr error;
};
AdRecordSet NewLoadRecords(const std::string& adUnitId, const char* format);

// Fills the record from a loaded ad (the SDK's format replaces the kind text).
void FillFromAdInfo(AdDTO& data, const platform::applovin::AdInfo& info, bool withNetworkPlacement);

AdErrorDTOPtr NewError(AdOpError op, platform::applovin::ErrorCode code);

// Posts the work to the main thread; it runs only while the owner lives.
void PostToMainThread(std::weak_ptr<void> owner, std::function<void()> work);

// "now" for the selection's switch dates: the engine's real-time clock, in seconds.
double LocalSeconds();
std::string LocalDateText();

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
