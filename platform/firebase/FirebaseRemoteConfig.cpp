/*
 * Models remote config as asynchronous steps over three value maps: defaults, fetched and active.
 * A fetch fills the fetched map from a local file or an HTTP endpoint, activation copies it over
 * the active map, and GetValue reads active first and defaults second. Most steps go through
 * Answer, which applies the configured outcome and delay and completes on the Firebase thread; the
 * endpoint fetch posts its own answer there. Calls are recorded when made, before their outcome is
 * known. One mutex guards all the state and is not held while completions run.
 */
#include "platform/firebase/FirebaseRemoteConfig.h"

#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/app/Application.h"
#include "engine/async/OutsideOperation.h"
#include "engine/net/HttpClient.h"
#include "engine/routine/Routine.h"
#include "platform/firebase/FirebaseThread.h"

namespace platform::firebase {
namespace {

using nlohmann::json;

// The fetched and active maps are separate so that new values stay invisible until Activate. The
// mutex is not recursive, so code holding it must not call CurrentSettings or Record.
struct RemoteState {
  std::mutex mutex;
  RemoteConfigSettings settings;
  std::vector<std::string> calls;
  ConfigSettings configSettings;
  std::map<std::string, json> defaults;
  std::map<std::string, json> fetched;
  std::map<std::string, json> active;
  bool hasFetched = false;
  // Tokens of steps told to hang. Keeping them here keeps those operations pending until Reset
  // lets them go.
  std::vector<std::shared_ptr<engine::OutsideOperation>> hung;
};

RemoteState& State() {
  static auto* state = new RemoteState();  // never destroyed: late answers stay safe
  return *state;
}

RemoteConfigSettings CurrentSettings() {
  std::lock_guard lock(State().mutex);
  return State().settings;
}

void Record(std::string call) {
  std::lock_guard lock(State().mutex);
  State().calls.push_back(std::move(call));
}

// Delivers the step's answer on the Firebase thread after the answer delay; `work` runs there
// first (for a step that succeeds). The token counts the pending answer for the clock.
void Answer(RemoteConfigStep step, std::function<void()> work, FirebaseRemoteConfig::Done done) {
  // One copy serves the whole step, so its outcome, delay and error text belong together even if
  // the settings change meanwhile.
  RemoteConfigSettings settings = CurrentSettings();
  auto outcomeIt = settings.outcomes.find(step);
  // A step without an entry succeeds.
  StepOutcome outcome =
      outcomeIt == settings.outcomes.end() ? StepOutcome::Succeed : outcomeIt->second;
  // Shared because the closures below are copied into std::function objects, and all the copies
  // must refer to the same pending operation.
  auto token = std::make_shared<engine::OutsideOperation>(engine::OutsideOperation::Begin(
      std::string("firebase.remoteconfig.") + RemoteConfigStepName(step)));
  // Neither the work nor the completion runs; both are dropped here and just the token is kept.
  if (outcome == StepOutcome::Hang) {
    std::lock_guard lock(State().mutex);
    State().hung.push_back(token);
    return;
  }
  auto deliver = [token, outcome, settings, work = std::move(work), done = std::move(done)] {
    FirebaseThread().Post([token, outcome, settings, work, done] {
      RemoteConfigTaskResult result;
      // A faulted step skips its work, so the values stored before it remain.
      if (outcome == StepOutcome::Fault) {
        result.faulted = true;
        result.errorCode = settings.errorCode;
        result.message = settings.errorMessage;
      } else if (work) {
        work();
      }
      // Ended before the completion runs and not left to the last copy of the closure. The queued
      // item has a token of its own that lasts until the completion returns.
      token->Finish();
      if (done) done(result);
    });
  };
  // The delay needs a routine, which is used just on the main thread. From another thread, or when
  // Invoke gives no handle, the answer is posted without delay.
  if (settings.answerDelaySeconds > 0.f && engine::MainThread::IsMainThread()) {
    auto handle = engine::Routines::Invoke(deliver, settings.answerDelaySeconds);
    if (handle) return;
  }
  deliver();
}

// Splits the top level of an object into entries; nested objects stay whole as values. Anything
// but an object gives an empty map.
std::map<std::string, json> ObjectEntries(const json& object) {
  std::map<std::string, json> values;
  if (!object.is_object()) return values;
  for (const auto& [key, value] : object.items()) values[key] = value;
  return values;
}

std::map<std::string, json> ReadValuesFile(const std::string& fileName) {
  std::string path = engine::Application::PersistentDataPath() + "/" + fileName;
  std::ifstream in(path);
  // A missing file is not a fault: the fetch succeeds with no values, and activating it empties
  // the active map so that the defaults show through.
  if (!in) return {};
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, bad text gives a discarded value, which is tested below together
  // with valid JSON of another kind, such as an array.
  json parsed = json::parse(text.str(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    engine::Log::Warning("Firebase Remote Config stand-in: " + path +
                         " is not a JSON object; no values are fetched.");
    return {};
  }
  return ObjectEntries(parsed);
}

}  // namespace

const char* RemoteConfigStepName(RemoteConfigStep step) {
  switch (step) {
    case RemoteConfigStep::SetConfigSettings:
      return "SetConfigSettings";
    case RemoteConfigStep::SetDefaults:
      return "SetDefaults";
    case RemoteConfigStep::Fetch:
      return "Fetch";
    case RemoteConfigStep::Activate:
      return "Activate";
  }
  return "Unknown";
}

// Any number but zero is true, so 0.5 is true. Strings are compared exactly with the listed
// spellings: "True" is true, but "TRUE" and "2" are false. Null, arrays and objects are false.
bool ConfigValue::BooleanValue() const {
  if (value_.is_boolean()) return value_.get<bool>();
  if (value_.is_number()) return value_.get<double>() != 0.0;
  if (value_.is_string()) {
    std::string s = value_.get<std::string>();
    return s == "true" || s == "1" || s == "True" || s == "yes" || s == "on";
  }
  return false;
}

int64_t ConfigValue::LongValue() const {
  if (value_.is_number_integer()) return value_.get<int64_t>();
  // Drops the fraction: 3.9 gives 3 and -3.9 gives -3.
  if (value_.is_number()) return static_cast<int64_t>(value_.get<double>());
  if (value_.is_boolean()) return value_.get<bool>() ? 1 : 0;
  if (value_.is_string()) {
    try {
      // Reads a leading number and ignores the rest, so "42abc" gives 42 and "3.9" gives 3. Text
      // without a number, or one too large for the type, throws and becomes 0.
      return std::stoll(value_.get<std::string>());
    } catch (...) {
      return 0;
    }
  }
  return 0;
}

double ConfigValue::DoubleValue() const {
  if (value_.is_number()) return value_.get<double>();
  if (value_.is_boolean()) return value_.get<bool>() ? 1.0 : 0.0;
  if (value_.is_string()) {
    try {
      // Follows the same prefix rule as LongValue but keeps the fraction: "2.5s" gives 2.5.
      return std::stod(value_.get<std::string>());
    } catch (...) {
      return 0.0;
    }
  }
  return 0.0;
}

std::string ConfigValue::StringValue() const {
  // Handled first, because dump would turn a missing value into the text "null".
  if (value_.is_null()) return "";
  if (value_.is_string()) return value_.get<std::string>();
  // Other kinds come back as compact JSON text: true gives "true", and an object gives its whole
  // source form.
  return value_.dump();
}

FirebaseRemoteConfig& FirebaseRemoteConfig::DefaultInstance() {
  static auto* instance = new FirebaseRemoteConfig();
  return *instance;
}

void FirebaseRemoteConfig::SetConfigSettingsAsync(const ConfigSettings& settings, Done done) {
  // Recorded as timeout, then interval: 5000 and 0 give "SetConfigSettings(5000,0)".
  Record("SetConfigSettings(" + std::to_string(settings.FetchTimeoutInMilliseconds) + "," +
         std::to_string(settings.MinimumFetchIntervalInMilliseconds) + ")");
  Answer(
      RemoteConfigStep::SetConfigSettings,
      [settings] {
        std::lock_guard lock(State().mutex);
        State().configSettings = settings;
      },
      std::move(done));
}

void FirebaseRemoteConfig::SetDefaultsAsync(const std::map<std::string, json>& defaults,
                                            Done done) {
  Record("SetDefaults(" + std::to_string(defaults.size()) + ")");
  Answer(
      RemoteConfigStep::SetDefaults,
      [defaults] {
        std::lock_guard lock(State().mutex);
        // Replaces the whole map: a key missing from the new defaults is gone, not kept from the
        // earlier call.
        State().defaults = defaults;
      },
      std::move(done));
}

void FirebaseRemoteConfig::FetchAsync(uint64_t cacheExpirationMs, Done done) {
  // The expiration goes into the record and nowhere else, so every call fetches afresh.
  Record("Fetch(" + std::to_string(cacheExpirationMs) + ")");
  RemoteConfigSettings settings = CurrentSettings();
  // Marks a fetch as done even when the map is empty, so Activate can tell an empty result from no
  // fetch at all.
  auto store = [](std::map<std::string, json> values) {
    std::lock_guard lock(State().mutex);
    State().fetched = std::move(values);
    State().hasFetched = true;
  };
  // A configured hang or fault goes through Answer even when an endpoint is set, so no request is
  // sent for it.
  if (settings.endpointUrl.empty() ||
      settings.outcomes[RemoteConfigStep::Fetch] != StepOutcome::Succeed) {
    std::string file = settings.valuesFile;
    Answer(
        RemoteConfigStep::Fetch, [store, file] { store(ReadValuesFile(file)); }, std::move(done));
    return;
  }
  // The endpoint: its answer (posted to the main thread) becomes the fetched values, or the
  // fetch faults with the transport's message.
  uint64_t timeoutMs;
  {
    std::lock_guard lock(State().mutex);
    // Taken from the last SetConfigSettings step that succeeded, or the default when there was
    // none.
    timeoutMs = State().configSettings.FetchTimeoutInMilliseconds;
  }
  // The web client and then the Firebase thread count the answer until it is delivered.
  engine::net::HttpClient::Get(
      settings.endpointUrl, static_cast<int>(timeoutMs),
      [store, done = std::move(done)](engine::net::HttpResponse response) {
        json parsed = json::parse(response.body, nullptr, false);
        // Parsing does not throw here; an error page or a JSON array just fails these tests.
        bool usable = response.ok && !parsed.is_discarded() && parsed.is_object();
        FirebaseThread().Post([store, done, usable, parsed, response] {
          RemoteConfigTaskResult result;
          if (usable) {
            store(ObjectEntries(parsed));
          } else {
            result.faulted = true;
            result.errorCode = 2;
            // A response that arrived but could not be used is told apart from a failed transfer,
            // whose own error is passed on.
            result.message = response.ok ? "The fetched configuration is not a JSON object"
                                         : "Fetch failed: " + response.error;
          }
          if (done) done(result);
        });
      });
}

void FirebaseRemoteConfig::FetchAsync(Done done) {
  Record("Fetch()");
  // The SDK's default expiration (12 hours) without the call record of the other overload.
  RemoteConfigSettings settings = CurrentSettings();
  std::string file = settings.valuesFile;
  Answer(
      RemoteConfigStep::Fetch,
      [file] {
        // The file is read before the lock is taken, because other threads would otherwise wait on
        // disk access.
        auto values = ReadValuesFile(file);
        std::lock_guard lock(State().mutex);
        State().fetched = std::move(values);
        State().hasFetched = true;
      },
      std::move(done));
}

void FirebaseRemoteConfig::ActivateAsync(Done done) {
  Record("Activate");
  Answer(
      RemoteConfigStep::Activate,
      [] {
        std::lock_guard lock(State().mutex);
        // The fetched map replaces the active one as a whole: a key absent from the latest fetch
        // falls back to its default. With nothing fetched the active values stay, and the step
        // still reports success.
        if (State().hasFetched) State().active = State().fetched;
      },
      std::move(done));
}

ConfigValue FirebaseRemoteConfig::GetValue(const std::string& key) const {
  std::lock_guard lock(State().mutex);
  // If the defaults hold lives = 3 and the active map lives = 5, the result is 5; before
  // activation it is 3. A key found in neither map gives an empty ConfigValue.
  if (auto it = State().active.find(key); it != State().active.end())
    return ConfigValue(it->second);
  if (auto it = State().defaults.find(key); it != State().defaults.end())
    return ConfigValue(it->second);
  return ConfigValue();
}

RemoteConfigSettings FirebaseRemoteConfig::Settings() {
  return CurrentSettings();
}

void FirebaseRemoteConfig::SetSettings(const RemoteConfigSettings& settings) {
  std::lock_guard lock(State().mutex);
  State().settings = settings;
}

std::vector<std::string> FirebaseRemoteConfig::Calls() {
  std::lock_guard lock(State().mutex);
  return State().calls;
}

ConfigSettings FirebaseRemoteConfig::LastConfigSettings() {
  std::lock_guard lock(State().mutex);
  return State().configSettings;
}

std::map<std::string, json> FirebaseRemoteConfig::Defaults() {
  std::lock_guard lock(State().mutex);
  return State().defaults;
}

int FirebaseRemoteConfig::HungCount() {
  std::lock_guard lock(State().mutex);
  return static_cast<int>(State().hung.size());
}

void FirebaseRemoteConfig::WaitIdle() {
  FirebaseThread().WaitIdle();
}

void FirebaseRemoteConfig::Reset() {
  // Queued answers take the mutex and write to the maps, so they must finish before the lock is
  // taken and the maps are cleared.
  WaitIdle();
  std::vector<std::shared_ptr<engine::OutsideOperation>> hung;
  {
    std::lock_guard lock(State().mutex);
    RemoteState& s = State();
    s.settings = RemoteConfigSettings{};
    s.calls.clear();
    s.configSettings = ConfigSettings{};
    s.defaults.clear();
    s.fetched.clear();
    s.active.clear();
    s.hasFetched = false;
    // Moved out under the lock and released when the function returns, so the hung operations end
    // without the mutex held.
    hung.swap(s.hung);
  }
}

}  // namespace platform::firebase
