// The game's five local notifications, A to E (settings asset "Data/SampleNotifications",
// remote-settable under "notificationA".."notificationE"). Scheduled through Bellrin every time
// the game goes to the background and cancelled every time it comes back, so a player who is
// playing never gets them: A, B and D only in the very first run, C and E in every run; coming
// back cancels all five, including those an earlier run left scheduled. A tap is reported as
// "notification_opened" with the notification's id. Main thread; state lives for the run.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/RemoteSetting.h"
#include "framework/utilities/CallbackList.h"
#include "services/presentation/notifications/NotificationInfo.h"

namespace CorvellaGames::BellrinModule::Samples::LiveOpsDefaultNotifications {

struct RemoteNotification {
  int id = 0;
  std::string title;
  std::string body;
  bool operator==(const RemoteNotification&) const = default;
};

struct RemoteDayOfWeekNotification : RemoteNotification {
  int dayOfWeek = 0;  // read by nothing
};

void to_json(nlohmann::json& j, const RemoteNotification& n);
void from_json(const nlohmann::json& j, RemoteNotification& n);
void to_json(nlohmann::json& j, const RemoteDayOfWeekNotification& n);
void from_json(const nlohmann::json& j, RemoteDayOfWeekNotification& n);

// The five entries, as the game's remote-settings record also carries them.
struct RemoteSampleNotifications {
  RemoteNotification NotificationA, NotificationB, NotificationC, NotificationD;
  RemoteDayOfWeekNotification NotificationE;
};

class SampleNotifications : public Kitsmith::IRemoteSettingsAsset {
 public:
  static constexpr const char* kAssetPath = "Data/SampleNotifications";
  static constexpr const char* kFirstSessionKey = "FirstSession";

  SampleNotifications();
  RemoteNotification NotificationA, NotificationB, NotificationC, NotificationD;
  RemoteDayOfWeekNotification NotificationE;

  std::string RemoteAssetName() const override { return "SampleNotifications"; }
  Kitsmith::RemoteFieldTable& RemoteFields() override { return remoteFields_; }
  // The asset's texts as read; a damaged asset keeps the defaults (with a warning).
  void ReadJson(const nlohmann::json& json);

  // Start-up hook before the first scene.
  static void Inject();
  // The held asset (null before Inject).
  static SampleNotifications* Asset();
  // Where the game's remote texts come from once Tunara and Bellrin have reported (the game's
  // remote-settings record); without one the asset's own values stay.
  static void SetRemoteTexts(std::function<std::optional<RemoteSampleNotifications>()> source);

  static void OnPause(bool initial, bool paused);
  static void SendNotificationA();
  static void SendNotificationB();
  static void SendNotificationC();
  static void SendNotificationD();
  static void SendNotificationE();

  static bool FirstSession();
  static void SetFirstSession(bool value);
  static bool IsFirstRun();

  // The delivery times for a local "now" (A is a delay of 2 h).
  static LocalDateTime DeliveryB(LocalDateTime now);
  static LocalDateTime DeliveryC(LocalDateTime now);
  static LocalDateTime DeliveryD(LocalDateTime now);
  static LocalDateTime DeliveryE(LocalDateTime now);
  // {"Name":"notification_opened","Parameters":{"notification_id":id}}
  static std::string ExtraData(int id);

  // Tests: forget the asset, the first-run mark and the subscription.
  static void ResetForTests();

 private:
  Kitsmith::RemoteFieldTable remoteFields_;
};

}  // namespace CorvellaGames::BellrinModule::Samples::LiveOpsDefaultNotifications
