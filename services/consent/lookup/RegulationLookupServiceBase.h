// Base of the regulation lookups: downloads the endpoint's body once (GET, off the main
// thread), reads it as JSON of the payload type T, and turns it into an Area. The answer is
// kept: a later call completes at once, also after a failure (Safe), and never asks again.
// Main-thread object; the download's completion comes back to the main thread.
#pragma once

#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/net/HttpClient.h"
#include "framework/logging/LogManager.h"
#include "services/consent/lookup/IGetAreaResultAsyncHandler.h"

namespace CorvellaGames::DataUsageConsent {

template <class T>
class RegulationLookupServiceBase : public IGetAreaResultAsyncHandler {
 public:
  std::string RawData;           // the downloaded body; empty until downloaded
  std::optional<T> ParsedData;   // the body as the payload record
  std::optional<Area> Result;    // set once an answer is known
  int requestTimeoutMs = 10000;  // the consent module's race bounds the wait anyway

  engine::Task<Area> GetResultAsync() override {
    if (Result) return engine::Task<Area>::FromValue(*Result);
    if (pending_) return pending_->GetTask();
    pending_.emplace();
    engine::Task<Area> task = pending_->GetTask();
    if (!RawData.empty()) {
      Finish();
    } else {
      DownloadRawData();
    }
    return task;
  }

  virtual std::string URL() const = 0;
  virtual Area EvaluateData() const = 0;

 private:
  void DownloadRawData() {
    // The lookup object lives as long as the settings asset (the whole run).
    engine::net::HttpClient::Get(URL(), requestTimeoutMs,
                                 [this](engine::net::HttpResponse response) {
                                   if (!response.ok) {
                                     Fail(std::runtime_error(response.error));
                                     return;
                                   }
                                   RawData = std::move(response.body);
                                   Finish();
                                 });
  }

  void Finish() {
    try {
      nlohmann::json json = nlohmann::json::parse(RawData);
      ParsedData.reset();
      if (!json.is_null()) ParsedData = json.get<T>();
      Result = EvaluateData();
    } catch (const std::exception& e) {
      Fail(e);
      return;
    }
    Complete();
  }

  void Fail(const std::exception& e) {
    Utilities::LogManager::GetLogger("DataUsageConsentManager")
        .Error("Error while fetching data regulation", e);
    Result = Area::Safe;
    Complete();
  }

  void Complete() {
    auto source = std::move(pending_);
    pending_.reset();
    if (source) source->SetResult(Result.value_or(Area::Safe));
  }

  std::optional<engine::TaskSource<Area>> pending_;
};

}  // namespace CorvellaGames::DataUsageConsent
