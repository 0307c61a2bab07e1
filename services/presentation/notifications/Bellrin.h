// Bellrin, the SDK's local-notification module. It waits for the remote-settings module, asks
// the player for permission to post, creates the Android notification platform and opens its
// Vaulty store "Bellrin"; then it schedules and cancels what callers describe with its
// builders, keeps a stored list of what it scheduled, and reports the notification that opened
// the app to its listeners and, when the notification carries an event, to analytics (through
// the framework's NotificationAnalytics seam). Operations are ignored until the module is
// Ready. Main thread. One instance, never destroyed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "framework/bridges/ResettableInstance.h"
#include "framework/core/Module.h"
#include "framework/utilities/CallbackList.h"
#include "services/presentation/notifications/BellrinConfig.h"
#include "services/presentation/notifications/INotificationPlatform.h"
#include "services/presentation/notifications/NotificationBuilders.h"

namespace CorvellaGames::VaultyModule {
class VaultyPreferences;
}

namespace CorvellaGames::BellrinModule {

class BellrinDebugger;

class Bellrin : public Kitsmith::Module<Bellrin, BellrinConfig, BellrinDebugger>,
                public Kitsmith::IUserResponseHandler {
 public:
  static constexpr const char* kStoreId = "Bellrin";
  static constexpr const char* kScheduledKey = "ScheduledNotifications";

  using Module::Initialize;
  static Bellrin& Instance() { return Kitsmith::ResettableInstance<Bellrin>::Get(); }
  // Tests: a fresh module (no platform, no store, no list), as at a new launch.
  static void ResetForTests();
  ~Bellrin() override;

  Utilities::ILog& Logger() override;

  // Start-up hook before the first scene: debug page, remote fields, auto-initialization.
  static void Inject();

  static ConcreteNotificationBuilder GetBuilder();
  static void ScheduleNotification(const NotificationInfo& info);
  static void CancelNotification(int id);
  static void CancelAllScheduledNotifications();
  static void CancelAllDisplayedNotifications();
  static bool ValidateNotification(int id);

  // True when the target lies in the past or outside the daily window (bounds inside).
  static bool IsNotificationTimeInvalid(LocalDateTime target);
  // The local time now (tests may set a clock of their own).
  static LocalDateTime LocalNow();
  static void SetClockForTests(std::function<LocalDateTime()> clock);

  // The kept list (read from the store on first use).
  static std::vector<ScheduledNotification>& ScheduledNotifications();
  static void SetScheduledNotifications(std::vector<ScheduledNotification> list);
  static void SaveNotifications();

  static void OnNotificationClicked(int id, const std::string& data);
  static void OnNotificationReceived(int id, const std::string& data);

  // Raised with the notification's id and data.
  static Kitsmith::Utilities::CallbackList<int, std::string>& NotificationClicked();
  static Kitsmith::Utilities::CallbackList<int, std::string>& NotificationReceived();

  // Empty on Android; read by the Adjust back end.
  static const std::string& DeviceToken() { return Instance().deviceToken_; }
  INotificationPlatform* Platform() { return platform_.get(); }
  double UserResponseDuration() const { return userResponseDuration_; }

 protected:
  void Initialize(SetResult setResult) override;

 private:
  friend class Kitsmith::ResettableInstance<Bellrin>;
  Bellrin() = default;

  void AfterRemoteSettings();
  engine::Routine PermissionRoutine(platform::android::PermissionRequest request);
  void Continue();

  SetResult setResult_;
  std::unique_ptr<INotificationPlatform> platform_;
  std::shared_ptr<VaultyModule::VaultyPreferences> store_;
  std::unique_ptr<std::vector<ScheduledNotification>> scheduled_;
  std::string deviceToken_;
  double userResponseDuration_ = 0;
};

}  // namespace CorvellaGames::BellrinModule
