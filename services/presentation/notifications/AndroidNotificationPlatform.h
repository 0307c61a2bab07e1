// The notification platform over the Android notification package: it owns the app's one
// channel ("<application id>_notifications"), schedules requests that pass the module's time
// test, keeps the module's list of scheduled records, and tells the module which notification
// opened the app: at construction and at every pause-state change, once per opening (the
// package keeps reporting its last intent, which must not count as a new tap). Main thread.
#pragma once

#include <cstdint>

#include "framework/utilities/CallbackList.h"
#include "services/presentation/notifications/INotificationPlatform.h"

namespace CorvellaGames::BellrinModule {

class AndroidNotificationPlatform final : public INotificationPlatform,
                                          public IAndroidNotificationPlatformExtensions {
 public:
  AndroidNotificationPlatform(NotificationDelegate clicked, NotificationDelegate received);
  ~AndroidNotificationPlatform() override;

  void CancelAllScheduledNotifications() override;
  void ScheduleNotification(const NotificationInfo& info) override;
  void CancelNotification(int id) override;
  bool ValidateNotification(int id) override;
  void CancelAllDeliveredNotifications() override;
  void CancelDisplayedNotification(int id) override;

  const platform::android::AndroidNotificationChannel& Channel() const { return channel_; }
  // Asks the package for the notification that last opened the app and reports it once.
  void CheckLastNotification();

 private:
  NotificationDelegate clicked_;
  NotificationDelegate received_;
  platform::android::AndroidNotificationChannel channel_;
  uint64_t reportedSerial_ = 0;
  Kitsmith::Utilities::Connection paused_;
};

}  // namespace CorvellaGames::BellrinModule
