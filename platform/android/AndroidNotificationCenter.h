// Stand-in for the engine's Android local-notification package: the permission to post (a
// request answers on the package's thread after its delay), one registered channel, scheduling
// by local date-time with an explicit id, cancelling scheduled and displayed notifications,
// the scheduled status of an id and the intent of the notification that last opened the app.
// Scheduled and displayed notifications are kept in "notifications.json" in the save folder, so
// they outlive a run; a damaged file starts empty with a warning. A due notification moves to
// the displayed ones when Deliver is called (the desktop window shows it). Thread-safe.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::android {

// A local wall-clock time (what the phone's clock shows), counted like a UTC time.
using LocalSeconds = std::chrono::sys_seconds;
// The device's local time now.
LocalSeconds LocalNow();

enum class PermissionStatus {
  NotRequested = 0,
  Allowed = 1,
  Denied = 2,
  DeniedDontAskAgain = 3,
  NotificationsBlockedForApp = 4,
  RequestPending = 5
};
const char* PermissionStatusName(PermissionStatus status);

struct AndroidNotificationChannel {
  std::string id, name, description, group;
  int importance = 3;  // Default
  bool canBypassDnd = false, canShowBadge = false, enableLights = false, enableVibration = false;
  int lockScreenVisibility = 0;  // Private
};

struct AndroidNotification {
  std::string title, text;
  LocalSeconds fireTime{};
  std::optional<std::chrono::seconds> repeatInterval;
  std::string smallIcon, largeIcon, intentData;
  bool shouldAutoCancel = false;
};

struct AndroidNotificationIntentData {
  int id = 0;
  std::string channel;
  AndroidNotification notification;
  uint64_t serial = 0;  // a new value for every opening of the app through a notification
};

enum class NotificationStatus { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };

struct NotificationCenterSettings {
  PermissionStatus initialPermission = PermissionStatus::NotRequested;  // when none was stored
  PermissionStatus permissionAnswer = PermissionStatus::Allowed;        // what the player answers
  double answerDelaySeconds = 0;  // game time before the permission answer; 0: next frame
};

// A permission prompt; its status is RequestPending until the player answered.
class PermissionRequest {
 public:
  PermissionStatus Status() const;

 private:
  friend class AndroidNotificationCenter;
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

class AndroidNotificationCenter {
 public:
  static constexpr const char* kFileName = "notifications.json";

  static PermissionStatus UserPermissionToPost();
  static PermissionRequest RequestPermission();
  static void RegisterNotificationChannel(const AndroidNotificationChannel& channel);
  // Reads the file; with "--open-notification ID" the app counts as opened by that notification.
  static void Initialize();
  static void SendNotificationWithExplicitID(const AndroidNotification& notification,
                                             const std::string& channelId, int id);
  static void CancelScheduledNotification(int id);
  static void CancelDisplayedNotification(int id);
  static void CancelAllScheduledNotifications();
  static void CancelAllDisplayedNotifications();
  static NotificationStatus CheckScheduledNotificationStatus(int id);
  static std::optional<AndroidNotificationIntentData> GetLastNotificationIntent();

  // Called on delivery while the app runs (id, intent data); one handler.
  static void SetNotificationReceived(std::function<void(int, const std::string&)> handler);
  // Moves every scheduled notification due at `now` to the displayed ones (a repeating one is
  // scheduled again one interval later) and returns them.
  static std::vector<AndroidNotificationIntentData> Deliver(LocalSeconds now);
  // The player tapped the notification of that id: it becomes the last intent.
  static void Open(int id);

  static std::vector<AndroidNotificationIntentData> Scheduled();
  static std::vector<AndroidNotificationIntentData> Displayed();
  static std::vector<AndroidNotificationChannel> Channels();
  static NotificationCenterSettings Settings();
  static void SetSettings(const NotificationCenterSettings& settings);
  static void WaitIdle();
  // Forgets everything in memory (the file stays); the next call reads the file again.
  static void Reset();
};

}  // namespace platform::android
