/*
 * Carries the module's requests to AndroidNotificationCenter and brings taps and arrivals back
 * through the two delegates. Scheduling and cancelling change the package first, then the record
 * list owned by Bellrin, and save that list at once so the stored copy keeps up with it. Taps are
 * not pushed by the package here: CheckLastNotification polls its last intent and uses the serial
 * to tell a new opening from an old one.
 */
#include "services/presentation/notifications/AndroidNotificationPlatform.h"

#include "engine/app/Application.h"
#include "framework/managers/PauseStateManager.h"
#include "framework/utilities/CompositeFormat.h"
#include "services/presentation/notifications/Bellrin.h"

namespace CorvellaGames::BellrinModule {

using platform::android::AndroidNotification;
using platform::android::AndroidNotificationCenter;
using platform::android::NotificationStatus;

AndroidNotificationPlatform::AndroidNotificationPlatform(NotificationDelegate clicked,
                                                         NotificationDelegate received)
    : clicked_(std::move(clicked)), received_(std::move(received)) {
  channel_.id = engine::Application::Identifier() + "_notifications";
  channel_.name = engine::Application::ProductName() + " Notification Channel";
  channel_.description = "Application local notifications";
  // A call flagged as initial is ignored; the constructor makes its own check further down, once
  // the package is initialized.
  paused_ = Kitsmith::Managers::PauseStateManager::Paused().Subscribe(
      Kitsmith::Utilities::Callback<bool, bool>([this](bool initial, bool) {
        if (!initial) CheckLastNotification();
      }));
  AndroidNotificationCenter::SetNotificationReceived([this](int id, const std::string& data) {
    if (received_) received_(id, data);
  });
  AndroidNotificationCenter::RegisterNotificationChannel(channel_);
  AndroidNotificationCenter::Initialize();
  // This can call clicked_ before the constructor returns, so the delegate must not count on the
  // owner having stored this object yet.
  CheckLastNotification();
}

// Both callbacks capture this, so they are detached before the members go away.
AndroidNotificationPlatform::~AndroidNotificationPlatform() {
  paused_.Disconnect();
  AndroidNotificationCenter::SetNotificationReceived(nullptr);
}

void AndroidNotificationPlatform::CheckLastNotification() {
  auto intent = AndroidNotificationCenter::GetLastNotificationIntent();
  if (!intent || !clicked_) return;
  // Serial 5 is reported once and skipped at later pause changes; a tap with serial 6 is reported
  // again. Serial 0 is exempt, since it equals the starting value of reportedSerial_ and would
  // otherwise look reported already.
  if (intent->serial != 0 && intent->serial == reportedSerial_) return;  // already reported
  // Stored before the delegate runs, so a check made from inside it does not report the same
  // opening twice.
  reportedSerial_ = intent->serial;
  clicked_(intent->id, intent->notification.intentData);
}

void AndroidNotificationPlatform::ScheduleNotification(const NotificationInfo& info) {
  // Computed once, so the time that is tested is also the one sent to the package and recorded.
  const LocalDateTime date = info.GetDeliveryDate(Bellrin::LocalNow());
  if (Bellrin::IsNotificationTimeInvalid(date)) {
    Bellrin::Instance().Logger().Error(Kitsmith::Utilities::CompositeFormat::Format(
        "Notification {0} won't be scheduled due to invalid delivery date: {1}",
        {info.Id, FormatGeneral(date)}));
    return;
  }
  AndroidNotification notification;
  notification.title = info.Title;
  notification.text = info.Body;
  notification.fireTime = date;
  notification.repeatInterval = info.RepeatInterval;
  // Empty optional texts are not copied, which leaves the package's own defaults in place.
  if (!info.ExtraData.empty()) notification.intentData = info.ExtraData;
  if (!info.SmallIcon.empty()) notification.smallIcon = info.SmallIcon;
  if (!info.LargeIcon.empty()) notification.largeIcon = info.LargeIcon;
  notification.shouldAutoCancel = info.ShouldAutoCancel;
  AndroidNotificationCenter::SendNotificationWithExplicitID(notification, channel_.id, info.Id);
  Bellrin::Instance().Logger().Info(Kitsmith::Utilities::CompositeFormat::Format(
      "Notification {0} scheduled! ({1})", {info.Id, FormatGeneral(date)}));
  Bellrin::ScheduledNotifications().push_back({info.Id, info.RepeatInterval.has_value(), date});
  Bellrin::SaveNotifications();
}

void AndroidNotificationPlatform::CancelNotification(int id) {
  AndroidNotificationCenter::CancelScheduledNotification(id);
  // Removes every record with this id; an unknown id leaves the list as it was.
  std::erase_if(Bellrin::ScheduledNotifications(),
                [id](const ScheduledNotification& n) { return n.Id == id; });
  Bellrin::SaveNotifications();
}

void AndroidNotificationPlatform::CancelAllScheduledNotifications() {
  AndroidNotificationCenter::CancelAllScheduledNotifications();
  Bellrin::ScheduledNotifications().clear();
  Bellrin::SaveNotifications();
}

// Works on what is shown only; the scheduled records are left alone.
void AndroidNotificationPlatform::CancelDisplayedNotification(int id) {
  AndroidNotificationCenter::CancelDisplayedNotification(id);
}

void AndroidNotificationPlatform::CancelAllDeliveredNotifications() {
  AndroidNotificationCenter::CancelAllDisplayedNotifications();
}

bool AndroidNotificationPlatform::ValidateNotification(int id) {
  return AndroidNotificationCenter::CheckScheduledNotificationStatus(id) ==
         NotificationStatus::Scheduled;
}

}  // namespace CorvellaGames::BellrinModule
