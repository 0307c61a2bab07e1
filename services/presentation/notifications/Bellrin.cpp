/*
 * Runs the notification module from start-up to delivery. Initialization is a chain: Inject or a
 * caller starts Initialize, which waits for the remote settings, settles the posting permission,
 * then builds the platform and opens the store before reporting a result. After that the static
 * calls check Ready and forward to platform_, which in turn updates the record list through
 * ScheduledNotifications and SaveNotifications. Taps and arrivals come back through the
 * OnNotification functions, which raise the public callback lists.
 */
#include "services/presentation/notifications/Bellrin.h"

#include <nlohmann/json.hpp>

#include "engine/MainThread.h"
#include "framework/analytics/NotificationAnalytics.h"
#include "framework/core/RemoteSettingsGate.h"
#include "framework/logging/LogManager.h"
#include "framework/managers/CoroutineManager.h"
#include "framework/utilities/CompositeFormat.h"
#include "framework/utilities/MainThreadDispatcher.h"
#include "framework/vaulty/Vaulty.h"
#include "framework/vaulty/VaultyPreferences.h"
#include "services/presentation/notifications/AndroidNotificationPlatform.h"
#include "services/presentation/notifications/BellrinDebugger.h"

namespace CorvellaGames::BellrinModule {

using Kitsmith::InitializationResult;
using Kitsmith::Utilities::CompositeFormat;
using platform::android::AndroidNotificationCenter;
using platform::android::PermissionStatus;

namespace {

// An empty function means the platform's local time is used.
std::function<LocalDateTime()>& Clock() {
  static std::function<LocalDateTime()> clock;
  return clock;
}

// The field names and the unit of DeliveryDate must match ListFromJson, which reads the number as
// seconds since the epoch: 3600 is one hour after it.
nlohmann::json ListToJson(const std::vector<ScheduledNotification>& list) {
  nlohmann::json j = nlohmann::json::array();
  for (const auto& n : list)
    j.push_back({{"Id", n.Id},
                 {"Repeating", n.Repeating},
                 {"DeliveryDate", n.DeliveryDate.time_since_epoch().count()}});
  return j;
}

std::vector<ScheduledNotification> ListFromJson(const std::string& text) {
  std::vector<ScheduledNotification> list;
  // With exceptions turned off, malformed text yields a discarded value, which is not an array and
  // so gives an empty list.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_array()) return list;
  for (const auto& n : j) {
    if (!n.is_object()) continue;
    // Missing fields fall back to id 0, not repeating, and the epoch.
    list.push_back({n.value("Id", 0), n.value("Repeating", false),
                    LocalDateTime(std::chrono::seconds(n.value("DeliveryDate", int64_t{0})))});
  }
  return list;
}

}  // namespace

void ScheduleBuiltNotification(const NotificationInfo& info) {
  Bellrin::ScheduleNotification(info);
}

Bellrin::~Bellrin() = default;

void Bellrin::ResetForTests() {
  Instance().platform_.reset();  // the old platform stops listening to the pause state
  Kitsmith::ResettableInstance<Bellrin>::Reset();
}

Utilities::ILog& Bellrin::Logger() {
  return Utilities::LogManager::GetLogger("Bellrin");
}

Kitsmith::Utilities::CallbackList<int, std::string>& Bellrin::NotificationClicked() {
  // Allocated once and not deleted, so the list stays valid for subscribers that disconnect while
  // the program exits.
  static auto* list = new Kitsmith::Utilities::CallbackList<int, std::string>();
  return *list;
}

Kitsmith::Utilities::CallbackList<int, std::string>& Bellrin::NotificationReceived() {
  static auto* list = new Kitsmith::Utilities::CallbackList<int, std::string>();
  return *list;
}

void Bellrin::Inject() {
  SJ_MAIN_THREAD_ONLY("Bellrin::Inject");
  Bellrin& module = Instance();
  module.InitializeDebugger();
  if (BellrinConfig* config = Config()) {
    // Registered before Initialize, whose wait for the remote settings may end at once.
    if (auto* remote = Kitsmith::RemoteSettingsGate::Get()) remote->RegisterConfig(config);
    if (config->AutoInitialize) {
      module.Logger().Info("Auto Initializing");
      module.Initialize();
    }
  }
}

LocalDateTime Bellrin::LocalNow() {
  if (Clock()) return Clock()();
  return platform::android::LocalNow();
}

void Bellrin::SetClockForTests(std::function<LocalDateTime()> clock) {
  Clock() = std::move(clock);
}

// Turns the time of day into a fractional hour and compares it with a range whose ends are both
// allowed. With 7 to 22, 21:30 is 1290 minutes, or 21.5, and passes; 06:59 is about 6.98 and
// fails. Seconds are cut off, so 22:00:59 still counts as 22.0 while 22:01 is refused. A target
// equal to now is not past. The start must not exceed the end, or no hour would pass.
bool Bellrin::IsNotificationTimeInvalid(LocalDateTime target) {
  // A time in the past is never shown at once, and the daily window holds for every time.
  const bool past = LocalNow() - target > std::chrono::seconds::zero();
  const auto sinceMidnight = target - std::chrono::floor<std::chrono::days>(target);
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(sinceMidnight).count();
  const float hour = static_cast<float>(minutes / 60) + static_cast<float>(minutes % 60) / 60.f;
  const BellrinConfig* config = Config();
  const float start = config ? config->timeRangeStart : 7.f;
  const float end = config ? config->timeRangeEnd : 22.f;
  return past || hour < start || hour > end;
}

void Bellrin::Initialize(SetResult setResult) {
  SJ_MAIN_THREAD_ONLY("Bellrin::Initialize");
  // Stored first, because the callback below may run inside WhenReady and go on to report a
  // result.
  setResult_ = std::move(setResult);
  // Shared rather than a plain local, since the callback may run after this function has returned.
  // If it is still false after WhenReady, the settings were not ready and the start is only
  // postponed.
  auto reported = std::make_shared<bool>(false);
  Kitsmith::RemoteSettingsGate::WhenReady(
      Kitsmith::Utilities::Callback<InitializationResult>([this, reported](InitializationResult) {
        *reported = true;
        AfterRemoteSettings();
      }));
  if (!*reported)
    Logger().Warn("Tunara is required for Bellrin. Will continue after Tunara initialization");
}

void Bellrin::AfterRemoteSettings() {
  switch (AndroidNotificationCenter::UserPermissionToPost()) {
    case PermissionStatus::NotRequested:
      Kitsmith::Coroutines::Extensions::Start(
          PermissionRoutine(AndroidNotificationCenter::RequestPermission()));
      return;
    case PermissionStatus::RequestPending:
      // A prompt left open (by an earlier start) is asked again and waited for, so the module
      // never stays initializing because of it.
      Kitsmith::Coroutines::Extensions::Start(
          PermissionRoutine(AndroidNotificationCenter::RequestPermission()));
      return;
    case PermissionStatus::Allowed:
      Continue();
      return;
    case PermissionStatus::Denied:
    case PermissionStatus::DeniedDontAskAgain:
    case PermissionStatus::NotificationsBlockedForApp:
      // The reason is set before the result, so it is in place for whoever reacts to the failure.
      SetFailureReason(Kitsmith::FailureReason::Disabled);
      setResult_(InitializationResult::FailedToInitialize);
      return;
  }
}

// Polls the request once per frame and then continues whatever the answer was; only a refusal
// already on record when AfterRemoteSettings runs stops the start. The request is taken by value
// so that it lives in the coroutine across the waits.
engine::Routine Bellrin::PermissionRoutine(platform::android::PermissionRequest request) {
  // A steady clock keeps a change of the device time from distorting the measured answer time,
  // which is kept in seconds.
  const auto opened = std::chrono::steady_clock::now();
  while (request.Status() == PermissionStatus::RequestPending) co_await engine::NextFrame{};
  Logger().Debug(std::string("PermissionRequest: ") +
                 platform::android::PermissionStatusName(request.Status()));
  userResponseDuration_ =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
  Continue();
}

void Bellrin::Continue() {
  try {
    // Building the platform may already report the tap that opened the app, before platform_ is
    // assigned and the store is open; OnNotificationClicked defers the part that needs them.
    platform_ = std::make_unique<AndroidNotificationPlatform>(&Bellrin::OnNotificationClicked,
                                                              &Bellrin::OnNotificationReceived);
    auto task = VaultyModule::Vaulty::PreferencesAsync(kStoreId, {}, /*autosave=*/true);
    task.Then([this](const engine::Task<std::shared_ptr<VaultyModule::VaultyPreferences>>& done) {
      if (done.IsDone()) store_ = done.Result();
      // The result goes through the dispatcher so that it is reported on the main thread, after
      // store_ has been assigned. A store that did not open is recognized there by a null store_.
      Kitsmith::Utilities::MainThreadDispatcher::Enqueue([this] {
        if (!store_) {
          Logger().Error("The store \"Bellrin\" could not be opened.");
          setResult_(InitializationResult::FailedToInitialize);
          return;
        }
        setResult_(InitializationResult::Initialized);
      });
    });
  } catch (const std::exception& e) {
    Logger().Error(e.what());
    setResult_(InitializationResult::FailedToInitialize);
  }
}

ConcreteNotificationBuilder Bellrin::GetBuilder() {
  return ConcreteNotificationBuilder();
}

void Bellrin::ScheduleNotification(const NotificationInfo& info) {
  SJ_MAIN_THREAD_ONLY("Bellrin::ScheduleNotification");
  Bellrin& module = Instance();
  if (!module.Ready()) return;
  // Cancelling first also removes the old record, which the platform would otherwise leave beside
  // the new one, as it appends without looking for the id.
  if (info.OverrideIfExists) CancelNotification(info.Id);
  if (module.platform_) module.platform_->ScheduleNotification(info);
  module.Logger().Debug("Scheduled Notification ID: " + std::to_string(info.Id));
}

void Bellrin::CancelNotification(int id) {
  SJ_MAIN_THREAD_ONLY("Bellrin::CancelNotification");
  Bellrin& module = Instance();
  if (!module.Ready()) return;
  if (module.platform_) module.platform_->CancelNotification(id);
  module.Logger().Debug("Canceled Notification ID: " + std::to_string(id));
}

void Bellrin::CancelAllScheduledNotifications() {
  SJ_MAIN_THREAD_ONLY("Bellrin::CancelAllScheduledNotifications");
  Bellrin& module = Instance();
  if (!module.Ready()) return;
  if (module.platform_) module.platform_->CancelAllScheduledNotifications();
  module.Logger().Debug("All scheduled notifications are canceled.");
}

void Bellrin::CancelAllDisplayedNotifications() {
  SJ_MAIN_THREAD_ONLY("Bellrin::CancelAllDisplayedNotifications");
  Bellrin& module = Instance();
  if (!module.Ready()) return;
  if (module.platform_) module.platform_->CancelAllDeliveredNotifications();
  module.Logger().Debug("All displayed notifications are canceled.");
}

// Skips the Ready test and simply answers false while there is no platform.
bool Bellrin::ValidateNotification(int id) {
  Bellrin& module = Instance();
  return module.platform_ && module.platform_->ValidateNotification(id);
}

// Loads the stored records at the first call and returns the same list from then on. That first
// call has to come after the store is open: a list created earlier starts empty and is not filled
// from the store later.
std::vector<ScheduledNotification>& Bellrin::ScheduledNotifications() {
  Bellrin& module = Instance();
  if (!module.scheduled_) {
    module.scheduled_ = std::make_unique<std::vector<ScheduledNotification>>();
    if (module.store_ && module.store_->Has(kScheduledKey))
      *module.scheduled_ = ListFromJson(module.store_->Get<std::string>(kScheduledKey));
  }
  return *module.scheduled_;
}

// Replaces the records only; what Android has scheduled is not touched.
void Bellrin::SetScheduledNotifications(std::vector<ScheduledNotification> list) {
  ScheduledNotifications() = std::move(list);
  SaveNotifications();
}

void Bellrin::SaveNotifications() {
  SJ_MAIN_THREAD_ONLY("Bellrin::SaveNotifications");
  Bellrin& module = Instance();
  if (!module.store_) return;
  // ScheduledNotifications loads the stored list if that has not happened yet, so saving does not
  // overwrite it with an empty one. The store was opened with autosave, so there is no separate
  // save call.
  module.store_->Set<std::string>(kScheduledKey, ListToJson(ScheduledNotifications()).dump());
}

// Subscribers are told first, whatever the data holds. Empty data, or an event without a name,
// ends the handling there; unreadable data is logged but the notification is still dismissed at
// the end, as it is after a named event.
void Bellrin::OnNotificationClicked(int id, const std::string& data) {
  SJ_MAIN_THREAD_ONLY("Bellrin::OnNotificationClicked");
  Bellrin& module = Instance();
  module.Logger().Debug(
      CompositeFormat::Format("{0} ID: {1}; Data: {2}", {"OnNotificationClicked", id, data}));
  NotificationClicked().Raise(id, data);
  if (data.empty()) return;
  std::string error;
  std::optional<NotificationEventData> event = NotificationEventData::FromJson(data, error);
  if (!event) {
    module.Logger().Error(error);
    module.Logger().Error("while reading the data of notification " + std::to_string(id));
  } else if (!event->Name.empty()) {
    if (auto* analytics = Kitsmith::Analytics::NotificationAnalytics::Get()) {
      // The catalogue decides only about Adjust: an event it lacks is logged as an error and still
      // goes to Firebase.
      if (analytics->IsCatalogued(event->Name))
        analytics->SendToAdjust(event->Name, event->Parameters);
      else
        module.Logger().Error(event->Name + " doesn't exist in TracelyEvents.");
      analytics->SendToFirebase(event->Name, event->Parameters);
    }
  } else {
    return;
  }
  // A tap that opened the app can arrive from the platform's constructor, so dismissal waits until
  // the module is initialized. Instance is asked again inside because the callback may run much
  // later; the cast gives null for a missing platform or one without the Android extras.
  module.WhenInitialized([id] {
    Bellrin& m = Instance();
    if (auto* android = dynamic_cast<IAndroidNotificationPlatformExtensions*>(m.platform_.get()))
      android->CancelDisplayedNotification(id);
  });
}

// Only passes the arrival on; the records and analytics are not involved.
void Bellrin::OnNotificationReceived(int id, const std::string& data) {
  Instance().Logger().Debug(
      CompositeFormat::Format("{0} ID: {1}; Data: {2}", {"OnNotificationReceived", id, data}));
  NotificationReceived().Raise(id, data);
}

}  // namespace CorvellaGames::BellrinModule
