// Stand-in for Firebase Remote Config (its default instance): config settings, defaults, fetch
// with a cache expiration, activate and typed readings of a value. The fetched values come from
// the JSON object in "firebase-remote-config.json" in the save folder (a person or a test may
// edit it), or from a local HTTP endpoint when the settings name one. Each step answers on the
// Firebase thread like a completed task, after the settings' answer delay; each can be told to
// fault (with an error code) or to hang. Records every call. Holds an outside-operation token
// while an answer is pending. Calls from the main thread; readings from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::firebase {

enum class RemoteConfigStep { SetConfigSettings, SetDefaults, Fetch, Activate };
const char* RemoteConfigStepName(RemoteConfigStep step);

// How a step answers.
enum class StepOutcome { Succeed, Fault, Hang };

struct RemoteConfigSettings {
  std::string valuesFile = "firebase-remote-config.json";  // in the save folder
  std::string endpointUrl;  // when set, the fetch reads the JSON object from this address
  float answerDelaySeconds = 0.f;
  std::map<RemoteConfigStep, StepOutcome> outcomes;  // missing: Succeed
  int errorCode = 1;                                 // the faulted task's error code
  std::string errorMessage = "The remote configuration step failed";
};

struct ConfigSettings {
  uint64_t FetchTimeoutInMilliseconds = 30000;
  uint64_t MinimumFetchIntervalInMilliseconds = 43200000;
};

// A completed task: ok, or faulted with the exception's error code and message.
struct RemoteConfigTaskResult {
  bool faulted = false;
  int errorCode = 0;
  std::string message;
};

// A value with its four readings (a missing key reads false, 0, 0.0 and "").
class ConfigValue {
 public:
  ConfigValue() = default;
  explicit ConfigValue(nlohmann::json value) : value_(std::move(value)) {}
  bool BooleanValue() const;
  int64_t LongValue() const;
  double DoubleValue() const;
  std::string StringValue() const;

 private:
  nlohmann::json value_;
};

class FirebaseRemoteConfig {
 public:
  using Done = std::function<void(RemoteConfigTaskResult)>;

  static FirebaseRemoteConfig& DefaultInstance();

  void SetConfigSettingsAsync(const ConfigSettings& settings, Done done);
  void SetDefaultsAsync(const std::map<std::string, nlohmann::json>& defaults, Done done);
  void FetchAsync(uint64_t cacheExpirationMs, Done done);
  void FetchAsync(Done done);  // the SDK's default expiration
  void ActivateAsync(Done done);
  // The activated value of the key, else its default.
  ConfigValue GetValue(const std::string& key) const;

  static RemoteConfigSettings Settings();
  static void SetSettings(const RemoteConfigSettings& settings);
  // Every call, in order: "SetConfigSettings(5000,42)", "SetDefaults(3)", "Fetch(5000)",
  // "Fetch()", "Activate".
  static std::vector<std::string> Calls();
  static ConfigSettings LastConfigSettings();
  static std::map<std::string, nlohmann::json> Defaults();
  // Answers still held by Hang.
  static int HungCount();
  static void WaitIdle();
  // Forgets values, calls and settings; hung answers are dropped without a call.
  static void Reset();
};

}  // namespace platform::firebase
