// Test doubles for the consent module: a consent service whose answers and timing the test
// sets, and a regulation lookup that the test completes when it likes (or never).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "services/consent/IDataUsageConsentService.h"
#include "services/consent/lookup/IGetAreaResultAsyncHandler.h"

namespace consenttest {

using namespace CorvellaGames::DataUsageConsent;
using CorvellaGames::Kitsmith::InitializationResult;

// Each call hands out a task of the same source, so one SetResult answers every caller. A test may
// set it before the module asks, and a source that is never set leaves the lookup pending.
class FakeLookup : public IGetAreaResultAsyncHandler {
 public:
  engine::Task<Area> GetResultAsync() override {
    ++calls;
    return source.GetTask();
  }
  std::string TypeName() const override { return "FakeLookup"; }
  engine::TaskSource<Area> source;
  int calls = 0;
};

// The public fields are the answers, read at the moment of each call, so a test can change them
// midway. Showing a form only records the call; it closes when the test calls PlayerChose or
// raises an event itself.
class FakeConsentService : public IDataUsageConsentService {
 public:
  // What the service reports when started (none: it never reports).
  std::optional<InitializationResult> startResult = InitializationResult::Initialized;
  bool required = true;
  bool shouldCollect = false;
  std::optional<Area> area;
  std::optional<std::map<std::string, bool>> consentMap;
  std::string tcString, acString, countryCode = "DE", regionCode;
  std::vector<std::string> calls;

  void WhenReady(
      CorvellaGames::Kitsmith::Utilities::Callback<InitializationResult> callback) override {
    // A caller that arrives after the report is answered at once, with a failure as well as a
    // success; earlier ones wait for Report.
    if (state) {
      callback(*state);
    } else {
      waiters.push_back(callback);
    }
  }
  // An empty state compares unequal to a value, so this is false before the report as well as
  // after a failure.
  bool Ready() const override { return state == InitializationResult::Initialized; }
  const IDataUsageConsentServiceConfig* ServiceConfig() const override { return nullptr; }
  bool IsConsentRequiredInThisLocation() const override { return required; }
  bool ShouldCollectConsent() const override { return shouldCollect; }
  Event& BasicConsentFormClosed() override { return basicClosed; }
  Event& AdvancedConsentFormClosed() override { return advancedClosed; }
  Event& ConsentUpdated() override { return updated; }
  std::optional<Area> CurrentArea() const override { return area; }
  std::optional<std::map<std::string, bool>> ConsentMap() const override { return consentMap; }
  std::string TCString() const override { return tcString; }
  std::string ACString() const override { return acString; }
  std::string CountryCode() const override { return countryCode; }
  std::string RegionCode() const override { return regionCode; }
  void Initialize() override {
    calls.push_back("Initialize");
    // With no startResult the state stays empty and the waiters stay queued until the test calls
    // Report.
    if (startResult) Report(*startResult);
  }
  void ShowBasicConsentForm() override { calls.push_back("ShowBasicConsentForm"); }
  void ShowAdvancedConsentForm() override { calls.push_back("ShowAdvancedConsentForm"); }
  void LogTCFData() override {}
  void LogACData() override {}
  std::string TypeName() const override { return "FakeConsentService"; }

  void Report(InitializationResult result) {
    // Set before the callbacks run, so a WhenReady made from inside one is answered immediately.
    state = result;
    // The list is moved out so that each waiter runs once and a callback cannot change the vector
    // being walked. The clear gives the moved-from vector a known empty state.
    auto pending = std::move(waiters);
    waiters.clear();
    for (auto& w : pending) w(result);
  }
  // The player closed the first layer after choosing: new consents, then the closed event.
  void PlayerChose(std::map<std::string, bool> map, std::string tc, std::string ac) {
    // The answers are stored before the events are raised, because handlers read them back through
    // the getters.
    consentMap = std::move(map);
    tcString = std::move(tc);
    acString = std::move(ac);
    shouldCollect = false;
    updated.Raise();
    basicClosed.Raise();
  }

  std::optional<InitializationResult> state;
  std::vector<CorvellaGames::Kitsmith::Utilities::Callback<InitializationResult>> waiters;
  Event basicClosed, advancedClosed, updated;
};

}  // namespace consenttest
