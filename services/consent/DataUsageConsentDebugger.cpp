/*
 * Builds the consent page in two steps. Rows and buttons added at set-up ask the manager or its
 * service anew on each use, while those added once the module reports hold copies taken then. What
 * depends on a service is left out when there is none at set-up.
 */
#include "services/consent/DataUsageConsentDebugger.h"

#include <limits>
#include <string>

namespace CorvellaGames::DataUsageConsent {
namespace {

// Base for most priorities on this page; offsets are added to the lowest int32, so they cannot
// overflow.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// Each id is followed by a semicolon, the last one too: 1 and 7 give "1;7;", and an empty set
// gives an empty text.
template <class Ids>
std::string IdList(const Ids& ids) {
  std::string out;
  for (const auto& id : ids) out += std::to_string(id) + ";";
  return out;
}

}  // namespace

void DataUsageConsentDebugger::InitializeRequiredParameters() {
  ModuleDebugger::InitializeRequiredParameters();
  // The lambda keeps the raw pointer, so the service must outlive the page; one that appears after
  // set-up gets no row.
  if (IDataUsageConsentService* service = DataUsageConsentManager::Service()) {
    AddRequiredView<bool>(
        service->TypeName(), [service] { return service->Ready(); }, {}, kMin + 5);
  }
  AddRequiredView<std::string>(
      "CurrentArea", [] { return std::string(AreaName(DataUsageConsentManager::CurrentArea())); },
      {}, kMin + 12);
  AddRequiredView<bool>(
      "GeoLocationFetchingFailed",
      [] { return DataUsageConsentManager::GeoLocationFetchingFailed(); }, {}, kMin + 14);
  AddRequiredView<bool>(
      "IsConsentRequiredInThisLocationFromCmp",
      [] { return DataUsageConsentManager::IsConsentRequiredInThisLocationFromCmp(); }, {},
      kMin + 15);
  AddRequiredView<bool>(
      "ShouldCollectConsentFromCmp",
      [] { return DataUsageConsentManager::ShouldCollectConsentFromCmp(); }, {}, kMin + 16);
}

void DataUsageConsentDebugger::InitializeOptionalParameters() {
  AddOptionalButton(
      "SetUserConsentToYes", [] { DataUsageConsentManager::SetUserConsent(UserResponse::Yes); }, 0);
  AddOptionalButton(
      "SetUserConsentToNo", [] { DataUsageConsentManager::SetUserConsent(UserResponse::No); }, 0);
  AddOptionalButton(
      "SetUserConsentToUnknown",
      [] { DataUsageConsentManager::SetUserConsent(UserResponse::Unknown); }, 0);
  AddOptionalView<std::string>(
      "DataRegulationLookupService",
      [] {
        // Looked up at each read, so the row follows a changed config; a missing config and a
        // missing lookup both show "None".
        auto* config = ModuleConfig();
        return config && config->DataRegulationLookupService
                   ? config->DataRegulationLookupService->TypeName()
                   : std::string("None");
      },
      {}, kMin + 100);
  if (IDataUsageConsentService* service = DataUsageConsentManager::Service()) {
    AddOptionalView<std::string>(
        "CountryCode", [] { return DataUsageConsentManager::CountryCode(); }, {}, kMin + 17);
    AddOptionalView<std::string>(
        "RegionCode", [] { return DataUsageConsentManager::RegionCode(); }, {}, kMin + 18);
    AddOptionalButton(
        "LogTCFData", [service] { service->LogTCFData(); }, kMin + 300);
    AddOptionalButton(
        "LogACData", [service] { service->LogACData(); }, kMin + 301);
    AddOptionalButton(
        "ShowBasicConsentForm", [service] { service->ShowBasicConsentForm(); }, kMin + 302);
    AddOptionalButton(
        "ShowAdvancedConsentForm", [service] { service->ShowAdvancedConsentForm(); }, kMin + 303);
  }
  // The stored consents and parsed sets are read only when the module reports. The callback holds
  // this page's address, so the page must still exist then.
  Module().WhenReady([this](Kitsmith::InitializationResult) { AddReadyRows(); });
}

void DataUsageConsentDebugger::AddReadyRows() {
  int32_t index = 0;
  for (const auto& [templateId, consent] : DataUsageConsentManager::ConsentMap()) {
    // The copy gives the lambda a value of its own, so the row keeps the answer of this moment
    // even if the map changes later.
    bool value = consent;
    // Priorities count up from kMin + 300 in map order, so the third entry gets kMin + 302.
    AddOptionalView<bool>(
        templateId, [value] { return value; }, {}, kMin + 300 + index++);
  }
  if (const auto& tcf = DataUsageConsentManager::TcfMap()) {
    const auto& core = tcf->core;
    const std::pair<const char*, std::string> sets[] = {
        {"VendorConsents", IdList(core.vendorConsents)},
        {"VendorLegitimateInterests", IdList(core.vendorLegitimateInterests)},
        {"PurposeConsents", IdList(core.purposeConsents)},
        {"PurposeLegitimateInterests", IdList(core.purposeLegitimateInterests)},
    };
    // The four sets take kMin + 400 to kMin + 403, just below the ATP row's fixed kMin + 404; a
    // fifth set here would share that number.
    int32_t priority = kMin + 400;
    for (const auto& [name, text] : sets) {
      // The array is local to this block, so the lambda must own its text and not refer to the
      // element.
      std::string shown = text;
      AddOptionalView<std::string>(
          name, [shown] { return shown; }, {}, priority++);
    }
  }
  // Without parsed ATP data the row is left out, whereas a parsed but empty set still gets a row
  // with empty text.
  if (const auto& atp = DataUsageConsentManager::AtpMap()) {
    std::string shown = IdList(*atp);
    AddOptionalView<std::string>(
        "ATPs", [shown] { return shown; }, {}, kMin + 404);
  }
}

}  // namespace CorvellaGames::DataUsageConsent
