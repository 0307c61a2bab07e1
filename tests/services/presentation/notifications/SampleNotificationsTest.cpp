#include <gtest/gtest.h>

#include "NotificationLaunch.h"
#include "engine/storage/Preferences.h"

namespace notificationtest {
namespace {

class SampleSetTest : public NotificationTest {
 protected:
  void StartSet() {
    // The set is injected before Bellrin starts, and the frames afterwards let both settle before
    // a test pauses.
    Set::Inject();
    StartBellrin();
    engine_->RunFrames(2);
  }
  LocalDateTime FireTime(int id) {
    for (const auto& n : AndroidNotificationCenter::Scheduled())
      if (n.id == id) return n.notification.fireTime;
    // An id that is not scheduled gives the default date-time, which matches none of the expected
    // dates.
    return {};
  }
};

TEST_F(SampleSetTest, FirstRunSchedulesAllFiveInTheirWindows) {
  now_ = At(2026, 12, 21, 20);  // Monday 20:00
  StartSet();
  ASSERT_TRUE(Set::IsFirstRun());
  SetPaused(true);
  EXPECT_EQ(FireTime(1), At(2026, 12, 21, 22));
  EXPECT_EQ(FireTime(2), At(2026, 12, 22, 20));
  EXPECT_EQ(FireTime(3), At(2026, 12, 23, 18));
  EXPECT_EQ(FireTime(4), At(2026, 12, 28, 20));
  // Sixteen days after Monday 2026-12-21, the same offset the weekday table below has for a
  // Monday.
  EXPECT_EQ(FireTime(5), At(2027, 1, 6, 20));
  auto first = AndroidNotificationCenter::Scheduled().front();
  EXPECT_EQ(first.notification.intentData,
            R"({"Name":"notification_opened","Parameters":{"notification_id":1}})");
  EXPECT_EQ(first.notification.smallIcon, "icon_0");

  SetPaused(false);
  EXPECT_TRUE(ScheduledIds().empty());
  EXPECT_TRUE(Bellrin::ScheduledNotifications().empty());
}

TEST_F(SampleSetTest, LaterRunCancelsWhatAnEarlierRunLeftOnResume) {
  now_ = At(2026, 12, 21, 12);
  StartSet();
  SetPaused(true);  // the first run ends in the background: all five stay scheduled
  EXPECT_EQ(ScheduledIds().size(), 5u);
  // Quit happens while paused, so no resume has cancelled the five before the second run.
  Quit();
  Launch();
  now_ = At(2026, 12, 24, 9);  // Thursday 09:00
  StartSet();
  EXPECT_FALSE(Set::IsFirstRun());
  SetPaused(true);
  EXPECT_EQ(FireTime(3), At(2026, 12, 26, 16, 30));
  EXPECT_EQ(FireTime(5), At(2027, 1, 1, 19));
  SetPaused(false);
  EXPECT_TRUE(ScheduledIds().empty()) << "A, B and D from the first run go too";
}

TEST_F(SampleSetTest, WeekdayNotificationDateFollowsTheTable) {
  // Sunday 2026-12-20 to Saturday 2026-12-26, at 20:00.
  const int expectedDays[] = {17, 16, 15, 7, 8, 9, 10};
  // Sunday plus 17, Monday plus 16 and Tuesday plus 15 days all land on 2027-01-06, while
  // Wednesday plus 7 is 2026-12-30.
  for (int w = 0; w < 7; ++w) {
    const LocalDateTime now = At(2026, 12, 20 + w, 20);
    EXPECT_EQ(Set::DeliveryE(now), now + days(expectedDays[w])) << "weekday " << w;
  }
  // One day later would be 23:30, outside the delivery window that ends at 22:00, so B moves to
  // 21:00.
  const LocalDateTime late = At(2026, 12, 21, 23, 30);
  EXPECT_EQ(Set::DeliveryB(late), At(2026, 12, 22, 21));
  EXPECT_EQ(Set::DeliveryC(late), At(2026, 12, 23, 18));
}

TEST_F(SampleSetTest, NothingIsScheduledWhileBellrinIsNotReady) {
  Quit();
  Launch(PermissionStatus::Denied);
  StartSet();
  SetPaused(true);
  EXPECT_TRUE(ScheduledIds().empty());
}

TEST(SampleNotificationsAsset, ShippedBodiesCarryLineBreaks) {
  const auto text = CorvellaGames::Kitsmith::Utilities::SettingsAssets::ReadText(Set::kAssetPath);
  ASSERT_TRUE(text);
  Set asset;
  asset.ReadJson(nlohmann::json::parse(*text));
  using Samples::LiveOpsDefaultNotifications::RemoteNotification;
  const RemoteNotification* entries[] = {&asset.NotificationA, &asset.NotificationB,
                                         &asset.NotificationC, &asset.NotificationD,
                                         &asset.NotificationE};
  for (const RemoteNotification* n : entries) {
    // The body needs real line breaks. A backslash followed by n, left by doubled escaping in the
    // JSON, would be shown to the player as those two characters.
    EXPECT_NE(n->body.find('\n'), std::string::npos) << n->id;
    EXPECT_EQ(n->body.find("\\n"), std::string::npos) << n->id;
  }
  EXPECT_EQ(asset.NotificationE.dayOfWeek, 1);
}

}  // namespace
}  // namespace notificationtest
