// Test modules and bridges for the lifecycle tests. Every test uses its own tag N, because a
// unit's Instance lives for the whole run; the settings assets come from an in-memory reader.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "framework/core/Module.h"
#include "framework/core/SDKBridge.h"
#include "framework/logging/LogManager.h"
#include "framework/managers/InternetConnectionManager.h"
#include "framework/utilities/SettingsAssets.h"

namespace testkit {

using namespace CorvellaGames::Kitsmith;

// Settings assets by path, installed while the object lives.
class AssetScope {
 public:
  // The reader captures this, so the object must stay where it was built for as long as the reader
  // is installed. A path that is not in the map gives nullopt, which callers see as a missing
  // asset.
  explicit AssetScope(std::map<std::string, std::string> assets) : assets_(std::move(assets)) {
    previous_ = Utilities::SettingsAssets::SetReader(
        [this](std::string_view path) -> std::optional<std::string> {
          auto it = assets_.find(std::string(path));
          if (it == assets_.end()) return std::nullopt;
          return it->second;
        });
  }
  // Puts back the reader that was active before. Nested scopes must therefore end in the reverse
  // order of their creation, as local variables do.
  ~AssetScope() { Utilities::SettingsAssets::SetReader(std::move(previous_)); }

 private:
  std::map<std::string, std::string> assets_;
  Utilities::SettingsAssets::Reader previous_;
};

inline void SetNetwork(Managers::NetworkReachability r) {
  Managers::InternetConnectionManager::SetNetworkReachability(r);
}

template <int N>
struct TestConfig : ModuleConfig {
  bool enabled = true;
  bool internetRequired = false;
  bool Enabled() const override { return enabled; }
  void SetEnabled(bool v) override { enabled = v; }
  bool InternetRequired() const override { return internetRequired; }
  // Absent keys fall back to the defaults, so "{}" means enabled with no internet needed. A value
  // of the wrong type, such as "yes" for Enabled, makes json.value throw, which the lifecycle
  // tests see as InvalidConfig.
  void Deserialize(const nlohmann::json& json) override {
    ModuleConfig::Deserialize(json);
    enabled = json.value("Enabled", true);
    internetRequired = json.value("InternetRequired", false);
  }
};

template <int N>
class TestModule;

// A declaration is enough to name the debugger as a template argument; the definition comes from
// the test that builds debug pages.
template <int N>
class TestDebugger;

// The body reports what `report` says (none: it stays Initializing until Report is called).
template <int N>
class TestModule : public Module<TestModule<N>, TestConfig<N>, TestDebugger<N>> {
 public:
  using Module<TestModule<N>, TestConfig<N>, TestDebugger<N>>::Initialize;
  using SetResult = InitializationCore::SetResult;

  // The tag becomes part of the logger name, so tag 5 logs as "TestModule5", the prefix that tests
  // look for.
  CorvellaGames::Utilities::ILog& Logger() override {
    return CorvellaGames::Utilities::LogManager::GetLogger("TestModule" + std::to_string(N));
  }
  // Tag 5 gives "Config/TestConfig<5>". An AssetScope must use exactly this path as its key.
  static std::string AssetPath() { return "Config/TestConfig<" + std::to_string(N) + ">"; }

  std::optional<InitializationResult> report = InitializationResult::Initialized;
  int bodyRuns = 0;
  SetResult pending;

  // Valid only once the body has run, because pending is assigned there. It may be called
  // repeatedly to deliver further results.
  void Report(InitializationResult r) { pending(r); }

 protected:
  void Initialize(SetResult setResult) override {
    ++bodyRuns;
    // Stored before any result is reported, so Report can be used from that moment on.
    pending = setResult;
    if (report) setResult(*report);
  }
};

// Succeeds as soon as its body runs, so a failure can only come from the checks made before it.
template <int N>
class TestBridge : public SDKBridge<TestBridge<N>> {
 public:
  using SDKBridge<TestBridge<N>>::Initialize;
  CorvellaGames::Utilities::ILog& Logger() override {
    return CorvellaGames::Utilities::LogManager::GetLogger("TestBridge" + std::to_string(N));
  }
  int bodyRuns = 0;

 protected:
  void Initialize(InitializationCore::SetResult setResult) override {
    ++bodyRuns;
    setResult(InitializationResult::Initialized);
  }
};

}  // namespace testkit
