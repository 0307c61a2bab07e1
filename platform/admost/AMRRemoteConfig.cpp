/*
 * Each getter passes its name and key to one shared lookup, which records the call, copies the
 * settings under the lock and searches the configured values or the file. The getter then checks
 * the type of what was found and falls back on the caller's default if it does not fit; getString
 * converts instead.
 */
#include "platform/admost/AMRRemoteConfig.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/app/Application.h"
#include "platform/admost/AMRSDK.h"

namespace platform::admost {
namespace {

using nlohmann::json;

struct ConfigState {
  std::mutex mutex;
  AMRRemoteConfigSettings settings;
  std::vector<std::string> calls;
};

ConfigState& State() {
  static auto* state = new ConfigState();
  return *state;
}

json ReadFile(const std::string& name) {
  std::ifstream in(engine::Application::PersistentDataPath() + "/" + name);
  if (!in) return json::object();
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, broken JSON gives a discarded value, which is not an object, so it ends
  // as an empty object just like a missing file.
  json parsed = json::parse(text.str(), nullptr, false);
  return parsed.is_object() ? parsed : json::object();
}

// The key's value when the SDK is started and the key applies; records the call.
std::optional<json> Lookup(const char* getter, const std::string& key) {
  AMRRemoteConfigSettings settings;
  {
    std::lock_guard lock(State().mutex);
    // Recorded before any check, so calls that end in the default are listed too.
    State().calls.push_back(std::string(getter) + "(" + key + ")");
    settings = State().settings;
  }
  if (!AMRSDK::IsStarted() || settings.notApplicable) return std::nullopt;
  // Without configured values the file is read again on each lookup, so an edit to it shows at the
  // next call.
  json values = settings.values ? *settings.values : ReadFile(settings.valuesFile);
  if (!values.is_object()) return std::nullopt;
  auto it = values.find(key);
  if (it == values.end()) return std::nullopt;
  return *it;
}

}  // namespace

bool AMRRemoteConfig::getBoolean(const std::string& key, bool defaultValue, bool) {
  auto v = Lookup("getBoolean", key);
  return v && v->is_boolean() ? v->get<bool>() : defaultValue;
}

int64_t AMRRemoteConfig::getLong(const std::string& key, int64_t defaultValue, bool) {
  auto v = Lookup("getLong", key);
  // A stored 3 is accepted, but 3.0 is a floating-point value and gives the default; getDouble
  // takes both.
  return v && v->is_number_integer() ? v->get<int64_t>() : defaultValue;
}

double AMRRemoteConfig::getDouble(const std::string& key, double defaultValue, bool) {
  auto v = Lookup("getDouble", key);
  return v && v->is_number() ? v->get<double>() : defaultValue;
}

std::string AMRRemoteConfig::getString(const std::string& key, const std::string& defaultValue,
                                       bool) {
  auto v = Lookup("getString", key);
  if (!v) return defaultValue;
  // Other types come back as their JSON text: true gives "true" and 5 gives "5".
  return v->is_string() ? v->get<std::string>() : v->dump();
}

AMRRemoteConfigSettings AMRRemoteConfig::Settings() {
  std::lock_guard lock(State().mutex);
  return State().settings;
}

void AMRRemoteConfig::SetSettings(const AMRRemoteConfigSettings& settings) {
  std::lock_guard lock(State().mutex);
  State().settings = settings;
}

std::vector<std::string> AMRRemoteConfig::Calls() {
  std::lock_guard lock(State().mutex);
  return State().calls;
}

void AMRRemoteConfig::Reset() {
  std::lock_guard lock(State().mutex);
  State().settings = AMRRemoteConfigSettings{};
  State().calls.clear();
}

}  // namespace platform::admost
