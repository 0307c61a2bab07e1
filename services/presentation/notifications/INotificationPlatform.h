// The platform layer of the notification module: the contract (INotificationPlatform, with
// the Android extension of removing one displayed notification) and a platform that does
// nothing. Main thread. The module creates one platform per run and never replaces it.
#pragma once

#include <functional>
#include <string>

#include "services/presentation/notifications/NotificationInfo.h"

namespace CorvellaGames::BellrinModule {

// A notification id and its data text.
using NotificationDelegate = std::function<void(int id, const std::string& data)>;

class INotificationPlatform {
 public:
  virtual ~INotificationPlatform() = default;
  virtual void CancelAllScheduledNotifications() = 0;
  virtual void ScheduleNotification(const NotificationInfo& info) = 0;
  virtual void CancelNotification(int id) = 0;
  virtual bool ValidateNotification(int id) = 0;
  virtual void CancelAllDeliveredNotifications() = 0;
};

class IAndroidNotificationPlatformExtensions {
 public:
  virtual ~IAndroidNotificationPlatformExtensions() = default;
  virtual void CancelDisplayedNotification(int id) = 0;
};

class NullNotificationPlatform final : public INotificationPlatform {
 public:
  static NullNotificationPlatform& Instance() {
    static NullNotificationPlatform instance;
    return instance;
  }
  void CancelAllScheduledNotifications() override {}
  void ScheduleNotification(const NotificationInfo&) override {}
  void CancelNotification(int) override {}
  bool ValidateNotification(int) override { return false; }
  void CancelAllDeliveredNotifications() override {}
};

}  // namespace CorvellaGames::BellrinModule
