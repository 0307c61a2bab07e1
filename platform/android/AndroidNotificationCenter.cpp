/*
 * Keeps local notifications in a scheduled and a displayed list, saved as JSON so that they
 * outlive the process. Callers reach the state through Locked, which takes the mutex and reads the
 * file on first use; changes to the lists and permission answers are written back with SaveLocked.
 * Deliver, given a local time, moves due notifications to the displayed list and calls the
 * handler. Open acts as a tap and leaves an intent for GetLastNotificationIntent. Permission
 * requests are answered later, on a separate thread.
 */
#include "platform/android/AndroidNotificationCenter.h"

#include <atomic>
#include <ctime>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "engine/async/OutsideOperation.h"
#include "platform/common/SdkThread.h"

namespace platform::android {

using nlohmann::json;

// Local wall-clock time counted as if it were UTC, cut to whole seconds: 12:00:00.7 UTC with an
// offset of 7200 s gives 14:00:00. The offset is the one in force now, summer time included.
LocalSeconds LocalNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  return std::chrono::floor<std::chrono::seconds>(now) + std::chrono::seconds(local.tm_gmtoff);
}

const char* PermissionStatusName(PermissionStatus status) {
  switch (status) {
    case PermissionStatus::NotRequested:
      return "NotRequested";
    case PermissionStatus::Allowed:
      return "Allowed";
    case PermissionStatus::Denied:
      return "Denied";
    case PermissionStatus::DeniedDontAskAgain:
      return "DeniedDontAskAgain";
    case PermissionStatus::NotificationsBlockedForApp:
      return "NotificationsBlockedForApp";
    case PermissionStatus::RequestPending:
      return "RequestPending";
  }
  return "NotRequested";
}

// Shared by a request's copies and the pending answer, so the answer has somewhere to go even if
// the request is gone.
struct PermissionRequest::Shared {
  std::atomic<PermissionStatus> status{PermissionStatus::RequestPending};
};

PermissionStatus PermissionRequest::Status() const {
  return shared_ ? shared_->status.load() : PermissionStatus::NotRequested;
}

namespace {

// Only the permission and the two notification lists reach the file. Channels, the last intent,
// the handler and the settings live in memory and have to be set again after a start.
struct CenterState {
  std::mutex mutex;
  bool loaded = false;
  NotificationCenterSettings settings;
  std::optional<PermissionStatus> permission;
  std::vector<AndroidNotificationChannel> channels;
  std::vector<AndroidNotificationIntentData> scheduled, displayed;
  std::optional<AndroidNotificationIntentData> lastIntent;
  uint64_t serial = 0;
  std::function<void(int, const std::string&)> received;
  SdkThread thread{"AndroidNotifications"};
};

CenterState& State() {
  static CenterState* state = new CenterState();
  return *state;
}

std::string FilePath() {
  return engine::Application::PersistentDataPath() + "/" + AndroidNotificationCenter::kFileName;
}

// The key names and units are the file format shared with FromJson: fire time and repeat as plain
// counts of seconds, the repeat left out when there is none.
json ToJson(const AndroidNotificationIntentData& n) {
  json j = {{"id", n.id},
            {"channel", n.channel},
            {"title", n.notification.title},
            {"text", n.notification.text},
            {"fireTime", n.notification.fireTime.time_since_epoch().count()},
            {"smallIcon", n.notification.smallIcon},
            {"largeIcon", n.notification.largeIcon},
            {"intentData", n.notification.intentData},
            {"autoCancel", n.notification.shouldAutoCancel}};
  if (n.notification.repeatInterval) j["repeatSeconds"] = n.notification.repeatInterval->count();
  return j;
}

AndroidNotificationIntentData FromJson(const json& j) {
  AndroidNotificationIntentData n;
  // The one required key: without it at() throws and LoadLocked drops both lists. A missing
  // optional key falls back to a default.
  n.id = j.at("id").get<int>();
  n.channel = j.value("channel", "");
  n.notification.title = j.value("title", "");
  n.notification.text = j.value("text", "");
  n.notification.fireTime = LocalSeconds(std::chrono::seconds(j.value("fireTime", int64_t{0})));
  n.notification.smallIcon = j.value("smallIcon", "");
  n.notification.largeIcon = j.value("largeIcon", "");
  n.notification.intentData = j.value("intentData", "");
  n.notification.shouldAutoCancel = j.value("autoCancel", false);
  if (j.contains("repeatSeconds"))
    n.notification.repeatInterval = std::chrono::seconds(j["repeatSeconds"].get<int64_t>());
  return n;
}

// Under the lock.
void LoadLocked(CenterState& s) {
  if (s.loaded) return;
  // Set before reading, so a missing or damaged file is tried once and not at each call.
  s.loaded = true;
  std::ifstream in(FilePath());
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  try {
    json j = json::parse(text.str());
    if (j.contains("permission"))
      s.permission = static_cast<PermissionStatus>(j["permission"].get<int>());
    for (const auto& n : j.value("scheduled", json::array())) s.scheduled.push_back(FromJson(n));
    for (const auto& n : j.value("displayed", json::array())) s.displayed.push_back(FromJson(n));
  } catch (const std::exception& e) {
    s.scheduled.clear();
    s.displayed.clear();
    engine::Log::Warning("The notification file \"" + FilePath() +
                         "\" is damaged and is ignored: " + e.what());
  }
}

// Under the lock. A write error is logged; the notifications stay in memory.
void SaveLocked(CenterState& s) {
  json j = {{"scheduled", json::array()}, {"displayed", json::array()}};
  // Stored as the enum's number, so reordering PermissionStatus would change the meaning of files
  // already written.
  if (s.permission) j["permission"] = static_cast<int>(*s.permission);
  for (const auto& n : s.scheduled) j["scheduled"].push_back(ToJson(n));
  for (const auto& n : s.displayed) j["displayed"].push_back(ToJson(n));
  // Written beside the file and then renamed over it, so a write that stops halfway leaves the old
  // file whole. The inner block closes the stream before the rename.
  const std::string path = FilePath(), temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << j.dump(2);
    if (!out) {
      engine::Log::Warning("The notification file \"" + path + "\" cannot be written.");
      return;
    }
  }
  std::rename(temp.c_str(), path.c_str());
}

// Runs f with the mutex held and the file loaded. The result is returned by value, so callers get
// copies of the lists. f must not call Locked or a method that uses it, as the mutex is not
// recursive.
template <class F>
auto Locked(F&& f) {
  CenterState& s = State();
  std::lock_guard lock(s.mutex);
  LoadLocked(s);
  return f(s);
}

void EraseId(std::vector<AndroidNotificationIntentData>& list, int id) {
  std::erase_if(list, [id](const auto& n) { return n.id == id; });
}

}  // namespace

PermissionStatus AndroidNotificationCenter::UserPermissionToPost() {
  return Locked([](CenterState& s) { return s.permission.value_or(s.settings.initialPermission); });
}

PermissionRequest AndroidNotificationCenter::RequestPermission() {
  PermissionRequest request;
  request.shared_ = std::make_shared<PermissionRequest::Shared>();
  const NotificationCenterSettings settings = Locked([](CenterState& s) {
    s.permission = PermissionStatus::RequestPending;
    return s.settings;
  });
  State().thread.PostAfter(settings.answerDelaySeconds, [shared = request.shared_, settings] {
    Locked([&](CenterState& s) {
      s.permission = settings.permissionAnswer;
      SaveLocked(s);
      return 0;
    });
    // Comes last, so that once the request shows the answer, UserPermissionToPost already agrees
    // with it.
    shared->status.store(settings.permissionAnswer);
  });
  return request;
}

void AndroidNotificationCenter::RegisterNotificationChannel(
    const AndroidNotificationChannel& channel) {
  Locked([&](CenterState& s) {
    std::erase_if(s.channels, [&](const auto& c) { return c.id == channel.id; });
    s.channels.push_back(channel);
    return 0;
  });
}

void AndroidNotificationCenter::Initialize() {
  const auto opened = engine::Application::Arguments().IntValue("open-notification");
  if (opened) Open(static_cast<int>(*opened));
}

void AndroidNotificationCenter::SendNotificationWithExplicitID(
    const AndroidNotification& notification, const std::string& channelId, int id) {
  Locked([&](CenterState& s) {
    // An id is scheduled at most once: sending it again replaces the earlier entry. A displayed
    // one with that id is left alone.
    EraseId(s.scheduled, id);
    s.scheduled.push_back({id, channelId, notification, 0});
    SaveLocked(s);
    return 0;
  });
}

void AndroidNotificationCenter::CancelScheduledNotification(int id) {
  Locked([&](CenterState& s) {
    EraseId(s.scheduled, id);
    SaveLocked(s);
    return 0;
  });
}

void AndroidNotificationCenter::CancelDisplayedNotification(int id) {
  Locked([&](CenterState& s) {
    EraseId(s.displayed, id);
    SaveLocked(s);
    return 0;
  });
}

void AndroidNotificationCenter::CancelAllScheduledNotifications() {
  Locked([&](CenterState& s) {
    s.scheduled.clear();
    SaveLocked(s);
    return 0;
  });
}

void AndroidNotificationCenter::CancelAllDisplayedNotifications() {
  Locked([&](CenterState& s) {
    s.displayed.clear();
    SaveLocked(s);
    return 0;
  });
}

NotificationStatus AndroidNotificationCenter::CheckScheduledNotificationStatus(int id) {
  return Locked([&](CenterState& s) {
    for (const auto& n : s.scheduled)
      if (n.id == id) return NotificationStatus::Scheduled;
    for (const auto& n : s.displayed)
      if (n.id == id) return NotificationStatus::Delivered;
    return NotificationStatus::Unknown;
  });
}

std::optional<AndroidNotificationIntentData>
AndroidNotificationCenter::GetLastNotificationIntent() {
  return Locked([](CenterState& s) { return s.lastIntent; });
}

void AndroidNotificationCenter::SetNotificationReceived(
    std::function<void(int, const std::string&)> handler) {
  Locked([&](CenterState& s) {
    s.received = std::move(handler);
    return 0;
  });
}

// Shows what has a fire time at or before now, in list order, and returns it. A repeating entry is
// delivered once however many times it was missed.
std::vector<AndroidNotificationIntentData> AndroidNotificationCenter::Deliver(LocalSeconds now) {
  std::function<void(int, const std::string&)> received;
  auto due = Locked([&](CenterState& s) {
    std::vector<AndroidNotificationIntentData> out;
    for (auto it = s.scheduled.begin(); it != s.scheduled.end();) {
      if (it->notification.fireTime > now) {
        ++it;
        continue;
      }
      out.push_back(*it);
      EraseId(s.displayed, it->id);
      s.displayed.push_back(*it);
      // With fire time 100, repeat 60 and now 250 the entry moves to 160, 220 and then 280, the
      // first time after now. An interval of zero or less would never get there, so such an entry
      // is treated as a single one.
      if (it->notification.repeatInterval && it->notification.repeatInterval->count() > 0) {
        while (it->notification.fireTime <= now)
          it->notification.fireTime += *it->notification.repeatInterval;
        ++it;
      } else {
        it = s.scheduled.erase(it);
      }
    }
    if (!out.empty()) SaveLocked(s);
    received = s.received;
    return out;
  });
  // The handler was copied under the lock and runs without it, so it may call back into this
  // class, for example to schedule or cancel.
  if (received)
    for (const auto& n : due) received(n.id, n.notification.intentData);
  return due;
}

void AndroidNotificationCenter::Open(int id) {
  Locked([&](CenterState& s) {
    // An id found in neither list still gives an intent, with only the id and serial filled in.
    AndroidNotificationIntentData intent{id, "", {}, 0};
    for (const auto* list : {&s.displayed, &s.scheduled})
      for (const auto& n : *list)
        if (n.id == id) intent = n;
    // Grows with each tap, and Reset does not set it back, so opening the same notification twice
    // gives intents that can be told apart.
    intent.serial = ++s.serial;
    s.lastIntent = intent;
    // Clears the display only; a repeating schedule goes on.
    if (intent.notification.shouldAutoCancel) EraseId(s.displayed, id);
    SaveLocked(s);
    return 0;
  });
}

std::vector<AndroidNotificationIntentData> AndroidNotificationCenter::Scheduled() {
  return Locked([](CenterState& s) { return s.scheduled; });
}

std::vector<AndroidNotificationIntentData> AndroidNotificationCenter::Displayed() {
  return Locked([](CenterState& s) { return s.displayed; });
}

std::vector<AndroidNotificationChannel> AndroidNotificationCenter::Channels() {
  return Locked([](CenterState& s) { return s.channels; });
}

NotificationCenterSettings AndroidNotificationCenter::Settings() {
  return Locked([](CenterState& s) { return s.settings; });
}

void AndroidNotificationCenter::SetSettings(const NotificationCenterSettings& settings) {
  Locked([&](CenterState& s) {
    s.settings = settings;
    return 0;
  });
}

void AndroidNotificationCenter::WaitIdle() {
  State().thread.WaitIdle();
}

void AndroidNotificationCenter::Reset() {
  // Before locking, because a pending permission answer needs the mutex to finish.
  WaitIdle();
  CenterState& s = State();
  std::lock_guard lock(s.mutex);
  // Makes the next call read the file again, since Reset forgets the memory but does not touch the
  // file.
  s.loaded = false;
  s.settings = {};
  s.permission.reset();
  s.channels.clear();
  s.scheduled.clear();
  s.displayed.clear();
  s.lastIntent.reset();
  s.received = nullptr;
}

}  // namespace platform::android

namespace platform::android {
namespace {
// The initialiser registers the option while statics are set up; the comma drops AddOption's
// result so that there is a constant to initialise. Initialize reads the same option name.
const bool kOptionDescribed =
    (engine::CommandLine::AddOption(
         {"open-notification", "ID", "start as if the local notification ID had been tapped"}),
     true);
}  // namespace
}  // namespace platform::android
