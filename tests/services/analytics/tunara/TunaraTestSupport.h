// Shared set-up of the remote-settings tests: a deterministic engine with its own save folder,
// the network up, a consent module that has reported, a fresh Tunara with the settings asset
// the test writes, an asset with one remote field of every kind and providers that answer as
// the test says. Relaunch() replays a launch on the same save folder.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/app/Application.h"
#include "framework/consent/IConsentModule.h"
#include "framework/managers/InternetConnectionManager.h"
#include "framework/utilities/SettingsAssets.h"
#include "framework/vaulty/VaultyPreferences.h"
#include "services/analytics/tunara/Tunara.h"
#include "support/TestEngine.h"

namespace tunaratest {

using namespace CorvellaGames::Kitsmith;
using namespace CorvellaGames::TunaraModule;

enum class Mode : int32_t { A = 0, B = 1, C = 2 };

struct Payload {
  int32_t level = 1;
  std::string name = "p";
  bool operator==(const Payload&) const = default;
};
inline void to_json(nlohmann::json& j, const Payload& p) {
  j = {{"level", p.level}, {"name", p.name}};
}
inline void from_json(const nlohmann::json& j, Payload& p) {
  p.level = j.at("level").get<int32_t>();
  p.name = j.at("name").get<std::string>();
}

// One remote field of every kind, with the asset's own values.
struct KindsAsset : IRemoteSettingsAsset {
  bool flag = false;
  int32_t count = 1;
  int64_t big = 2;
  float ratio = 0.5f;
  double precise = 0.25;
  std::string title = "t";
  Mode mode = Mode::A;
  Payload payload;
  std::string unkeyed = "u";

  explicit KindsAsset(std::string name = "KindsAsset") : name_(std::move(name)) {
    table_.Add("flag", "flag", flag)
        .Add("count", "count", count)
        .Add("big", "big", big)
        .Add("ratio", "ratio", ratio)
        .Add("precise", "precise", precise)
        .Add("title", "title", title)
        .Add("mode", "mode", mode)
        .AddJson("payload", "payload", payload, false, "Payload")
        .Add("", "unkeyed", unkeyed);
  }
  std::string RemoteAssetName() const override { return name_; }
  RemoteFieldTable& RemoteFields() override { return table_; }

 private:
  std::string name_;
  RemoteFieldTable table_;
};

class FakeConsent : public IConsentModule {
 public:
  bool Ready() const override { return true; }
  void WhenReady(Utilities::Callback<InitializationResult> callback) override {
    callback(InitializationResult::Initialized);
  }
  CorvellaGames::DataUsageConsent::UserResponse GetConsent(std::string_view) override {
    return CorvellaGames::DataUsageConsent::UserResponse::Yes;
  }
  CorvellaGames::DataUsageConsent::Area CurrentArea() override {
    return CorvellaGames::DataUsageConsent::Area::Safe;
  }
  Utilities::Connection SubscribeConsentUpdated(Utilities::Callback<>) override { return {}; }
};

// A provider that reports `report` when started (none: only when Report is called) and answers
// GetValue from `values` (a key in `failures` fails with that message).
class FakeProvider : public IRemoteSettingsService {
 public:
  std::optional<InitializationResult> report = InitializationResult::Initialized;
  std::map<std::string, RemoteValue> values;
  std::map<std::string, std::string> failures;
  std::vector<std::string>* calls = nullptr;
  std::string name = "Fake";
  std::optional<InitializationResult> state;
  std::vector<Utilities::Callback<InitializationResult>> waiters;

  void Initialize() override {
    if (calls) calls->push_back(name + ".Initialize");
    if (report) Report(*report);
  }
  bool Ready() const override { return state == InitializationResult::Initialized; }
  void WhenReady(Utilities::Callback<InitializationResult> callback) override {
    if (calls) calls->push_back(name + ".WhenReady");
    if (state)
      callback(*state);
    else
      waiters.push_back(callback);
  }
  RemoteValueResult GetValue(const RemoteFieldType&, const std::string& key) override {
    RemoteValueResult r;
    if (auto f = failures.find(key); f != failures.end()) {
      r.error = f->second;
      return r;
    }
    if (auto v = values.find(key); v != values.end()) r.value = v->second;
    return r;
  }
  void Report(InitializationResult result) {
    state = result;
    auto pending = std::move(waiters);
    waiters.clear();
    for (auto& w : pending) w(result);
  }
};

class TunaraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousReader_ = Utilities::SettingsAssets::SetReader(
        [this](std::string_view path) -> std::optional<std::string> {
          auto it = assets_.find(std::string(path));
          if (it == assets_.end()) return std::nullopt;
          return it->second;
        });
    assets_["Config/TunaraConfig"] = R"({"Enabled": true})";
    // The stores' passphrase comes from the app's own settings asset.
    std::ifstream vaulty(std::string(SJ_SOURCE_DIR) + "/data/Config/VaultyConfig.json");
    std::stringstream text;
    text << vaulty.rdbuf();
    assets_["Config/VaultyConfig"] = text.str();
    Managers::InternetConnectionManager::SetNetworkReachability(
        Managers::NetworkReachability::ReachableViaLocalAreaNetwork);
    ConsentModule::Provide(&consent_);
    info_ = engine::Application::Info();
    engine::MainThread::ResetViolations();
    engine_->Start();
    Tunara::ResetForTests();
    Map({"flag", "count", "big", "ratio", "precise", "title", "mode", "payload"}, "Fake");
  }
  void TearDown() override {
    ConsentModule::Provide(nullptr);
    Utilities::SettingsAssets::SetReader(previousReader_);
    engine::Application::SetInfo(info_);
    Managers::InternetConnectionManager::SetNetworkReachability(
        Managers::NetworkReachability::ReachableViaLocalAreaNetwork);
    Tunara::ResetForTests();
  }

  // The module's settings asset, loaded through the test's reader on first use.
  TunaraConfig& Config() { return *Tunara::Config(); }
  void Map(const std::vector<std::string>& keys, const std::string& provider) {
    Config().settingProviderMap.clear();
    for (const auto& k : keys) Config().settingProviderMap[k] = provider;
  }
  // A new launch on the same save folder: a fresh module, nothing registered.
  void Relaunch() { Tunara::ResetForTests(); }
  // Writes entries straight into the cache store, as an earlier launch of `version` would.
  void PrimeCache(const std::map<std::string, CorvellaGames::VaultyModule::Value>& entries,
                  const std::string& version = engine::Application::Version()) {
    auto store = CorvellaGames::VaultyModule::Vaulty::Preferences(Tunara::CacheStoreId);
    store->StoredValuesMap().clear();
    store->StoredValuesMap()[Tunara::VersionKey] = version;
    for (const auto& [k, v] : entries) store->StoredValuesMap()[k] = v;
    store->Save();
  }
  // What a later launch reads from the saved cache.
  std::map<std::string, CorvellaGames::VaultyModule::Value> SavedCache() {
    auto store = CorvellaGames::VaultyModule::Vaulty::Preferences(Tunara::CacheStoreId);
    return {store->StoredValuesMap().begin(), store->StoredValuesMap().end()};
  }
  // The module's final state, or none while it has not reported (asked without a listener
  // that could outlive the question).
  std::optional<InitializationResult> Reported() {
    InitializationResult state = Tunara::Instance().State().Value();
    if (!IsFinal(state)) return std::nullopt;
    return state;
  }
  void SetVersion(const std::string& version) {
    engine::AppInfo info = engine::Application::Info();
    info.version = version;
    engine::Application::SetInfo(info);
  }

  sjtest::TestEngine engine_;
  FakeConsent consent_;
  std::map<std::string, std::string> assets_;
  Utilities::SettingsAssets::Reader previousReader_;
  engine::AppInfo info_;
  engine::LogCapture log_;
};

}  // namespace tunaratest
