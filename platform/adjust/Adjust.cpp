/*
 * Keeps one process-wide state that records the calls and replays configured answers. A call
 * typically goes through Record, which notes its name, writes the event log and returns a copy of
 * the settings; the tracking calls then store their argument for the read-back getters. Answers
 * are posted to the state's own thread with copies of the callback and its data, so they depend on
 * neither the caller's objects nor later settings. The mutex is never held while a callback runs,
 * which lets a callback call Adjust again.
 */
#include "platform/adjust/Adjust.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/async/OutsideOperation.h"
#include "platform/analytics/AnalyticsEventLog.h"
#include "platform/callbacks/CallbackThreads.h"
#include "platform/common/SdkThread.h"

namespace platform::adjust {
namespace {

using platform::analytics::AnalyticsEventLog;

// The mutex guards the data fields; the thread is used without it, since posting and waiting must
// not block answers that need the lock.
struct AdjustState {
  std::mutex mutex;
  AdjustSettings settings;
  std::vector<std::string> calls;
  std::optional<AdjustConfig> config;
  std::optional<AdjustAttribution> attribution;  // known to the SDK
  std::vector<AdjustEvent> events;
  std::vector<AdjustAdRevenue> adRevenues;
  std::vector<AdjustThirdPartySharing> sharing;
  std::vector<bool> measurementConsents;
  bool offline = false;
  SdkThread thread{"Adjust"};
};

AdjustState& State() {
  static AdjustState* state = new AdjustState();  // outlives late answers at exit
  return *state;
}

// Takes the settings in the same locked step that adds the call, so the caller works with one
// consistent copy. The lock is released before the event log is written.
AdjustSettings Record(const std::string& call, nlohmann::json fields = {}) {
  AdjustState& s = State();
  AdjustSettings settings;
  {
    std::lock_guard lock(s.mutex);
    s.calls.push_back(call);
    settings = s.settings;
  }
  AnalyticsEventLog::Write("Adjust", call, std::move(fields));
  return settings;
}

// Runs the answer on the SDK's thread after the configured delay in game time; the SDK thread
// counts it as outside work until it has run.
void Answer(const char*, double delaySeconds, std::function<void()> work) {
  State().thread.PostAfter(delaySeconds, std::move(work));
}

}  // namespace

void Adjust::InitSdk(const AdjustConfig& config) {
  AdjustSettings settings = Record(
      "InitSdk",
      {{"appToken", config.appToken},
       {"environment", config.environment == AdjustEnvironment::Sandbox ? "sandbox" : "production"},
       {"logLevel", config.logLevel},
       {"sendInBackground", config.sendInBackground},
       {"defaultTracker", config.defaultTracker},
       {"fbAppId", config.fbAppId}});
  {
    std::lock_guard lock(State().mutex);
    State().config = config;
    // From here on the attribution counts as known, even when the config has no callback to report
    // it to; GetAttribution reads this copy.
    State().attribution = settings.attribution;
  }
  if (settings.attribution && config.attributionChanged)
    Answer("adjust.attribution", settings.answerDelaySeconds,
           [callback = config.attributionChanged, attribution = *settings.attribution] {
             CallbackThreads::Record("Adjust.attributionChanged");
             callback(attribution);
           });
}

bool Adjust::IsStarted() {
  std::lock_guard lock(State().mutex);
  return State().config.has_value();
}

void Adjust::TrackEvent(const AdjustEvent& event) {
  // Starting from an object makes an event without parameters log {} and not null. If a key was
  // added twice, the log shows the last value, while the stored event keeps both pairs.
  nlohmann::json params = nlohmann::json::object();
  for (const auto& [key, value] : event.callbackParameters) params[key] = value;
  nlohmann::json fields = {{"token", event.token}, {"callbackParameters", params}};
  if (event.revenue) {
    fields["revenue"] = event.revenue->first;
    fields["currency"] = event.revenue->second;
  }
  // Record must come before the lock: it takes the same non-recursive mutex itself, and calling it
  // with the lock held would deadlock. The other tracking calls keep this order too.
  Record("TrackEvent", fields);
  std::lock_guard lock(State().mutex);
  State().events.push_back(event);
}

void Adjust::TrackAdRevenue(const AdjustAdRevenue& r) {
  Record("TrackAdRevenue", {{"source", r.source},
                            {"revenue", r.revenue},
                            {"currency", r.currency},
                            {"network", r.adRevenueNetwork},
                            {"unit", r.adRevenueUnit},
                            {"placement", r.adRevenuePlacement}});
  std::lock_guard lock(State().mutex);
  State().adRevenues.push_back(r);
}

void Adjust::TrackMeasurementConsent(bool enabled) {
  Record("TrackMeasurementConsent", {{"enabled", enabled}});
  std::lock_guard lock(State().mutex);
  State().measurementConsents.push_back(enabled);
}

void Adjust::TrackThirdPartySharing(const AdjustThirdPartySharing& sharing) {
  nlohmann::json granular = nlohmann::json::array(), partners = nlohmann::json::array();
  // Each option becomes a three-element array of partner, key and value; in the partner settings
  // below the value stays a boolean.
  for (const auto& [p, k, v] : sharing.granularOptions) granular.push_back({p, k, v});
  for (const auto& [p, k, v] : sharing.partnerSharingSettings) partners.push_back({p, k, v});
  Record("TrackThirdPartySharing", {{"granular", granular}, {"partnerSharing", partners}});
  std::lock_guard lock(State().mutex);
  State().sharing.push_back(sharing);
}

void Adjust::SetPushToken(const std::string& token) {
  Record("SetPushToken", {{"token", token}});
}

void Adjust::ProcessDeeplink(const std::string& url) {
  Record("ProcessDeeplink", {{"url", url}});
}

void Adjust::SwitchToOfflineMode() {
  Record("SwitchToOfflineMode");
  std::lock_guard lock(State().mutex);
  // Only a flag for Offline to read back: the tracking calls do not consult it and go on
  // recording.
  State().offline = true;
}

void Adjust::SwitchBackToOnlineMode() {
  Record("SwitchBackToOnlineMode");
  std::lock_guard lock(State().mutex);
  State().offline = false;
}

void Adjust::OnPause() {
  Record("OnPause");
}
void Adjust::OnResume() {
  Record("OnResume");
}

// Answers with the attribution stored by InitSdk, not the one in the current settings. A
// SetSettings after the start therefore changes the delay of this answer but not its content.
void Adjust::GetAttribution(AttributionCallback callback) {
  AdjustSettings settings = Record("GetAttribution");
  std::optional<AdjustAttribution> known;
  {
    std::lock_guard lock(State().mutex);
    known = State().attribution;
  }
  if (!known || !callback) return;
  Answer("adjust.getAttribution", settings.answerDelaySeconds,
         [callback = std::move(callback), attribution = *known] {
           CallbackThreads::Record("Adjust.GetAttribution");
           callback(attribution);
         });
}

// Adds its name to the call list directly instead of through Record, so it writes no event log
// entry. It does not require a started SDK.
void Adjust::GetAdid(AdidCallback callback) {
  AdjustState& s = State();
  AdjustSettings settings;
  {
    std::lock_guard lock(s.mutex);
    s.calls.push_back("GetAdid");
    settings = s.settings;
  }
  if (!settings.answersAdid || !callback) return;
  s.thread.PostAfter(settings.answerDelaySeconds,
                     [callback = std::move(callback), adid = settings.adid] {
                       CallbackThreads::Record("Adjust.GetAdid");
                       callback(adid);
                     });
}

AdjustSettings Adjust::Settings() {
  std::lock_guard lock(State().mutex);
  return State().settings;
}

// Applies to later calls; the attribution already known and the answers already posted stay as
// they were.
void Adjust::SetSettings(const AdjustSettings& settings) {
  std::lock_guard lock(State().mutex);
  State().settings = settings;
}

// Returns a copy made under the lock, as the other read-back getters do, so the caller can walk it
// while other threads go on recording.
std::vector<std::string> Adjust::Calls() {
  std::lock_guard lock(State().mutex);
  return State().calls;
}

std::vector<AdjustEvent> Adjust::TrackedEvents() {
  std::lock_guard lock(State().mutex);
  return State().events;
}

std::vector<AdjustAdRevenue> Adjust::TrackedAdRevenues() {
  std::lock_guard lock(State().mutex);
  return State().adRevenues;
}

std::vector<AdjustThirdPartySharing> Adjust::TrackedSharing() {
  std::lock_guard lock(State().mutex);
  return State().sharing;
}

std::vector<bool> Adjust::MeasurementConsents() {
  std::lock_guard lock(State().mutex);
  return State().measurementConsents;
}

std::optional<AdjustConfig> Adjust::StartConfig() {
  std::lock_guard lock(State().mutex);
  return State().config;
}

bool Adjust::Offline() {
  std::lock_guard lock(State().mutex);
  return State().offline;
}

void Adjust::WaitIdle() {
  State().thread.WaitIdle();
}

void Adjust::Reset() {
  // Waiting comes first and without the lock: a pending answer may call Adjust and need the mutex,
  // and holding it here could leave both sides waiting. It also keeps answers posted before the
  // reset from arriving after the state is cleared.
  WaitIdle();
  std::lock_guard lock(State().mutex);
  AdjustState& s = State();
  s.settings = AdjustSettings{};
  s.calls.clear();
  s.config.reset();
  s.attribution.reset();
  s.events.clear();
  s.adRevenues.clear();
  s.sharing.clear();
  s.measurementConsents.clear();
  s.offline = false;
}

}  // namespace platform::adjust
