/*
 * Runs the notification center against a temporary save folder. Reset plays the part of a new run:
 * state in memory goes, and whatever is still there afterwards was read from the file. Delivery
 * times are passed in, so no test waits for a real clock. The last test stands apart from the
 * fixture and checks the lines that AnalyticsEventLog writes to its own file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/Application.h"
#include "engine/app/CommandLine.h"
#include "platform/analytics/AnalyticsEventLog.h"
#include "platform/android/AndroidNotificationCenter.h"
#include "support/TestEngine.h"

namespace {

using namespace platform::android;
using namespace std::chrono;

class NotificationCenterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetPersistentDataPath(dir_.Path());
    AndroidNotificationCenter::Reset();
  }
  // The arguments belong to the whole process, so they are cleared to keep --open-notification out
  // of the next test.
  void TearDown() override {
    AndroidNotificationCenter::Reset();
    engine::Application::SetArguments(engine::CommandLine());
  }
  static AndroidNotification At(LocalSeconds t, std::string data = {}) {
    AndroidNotification n;
    n.title = "T";
    n.fireTime = t;
    n.intentData = std::move(data);
    return n;
  }
  sjtest::TempDir dir_;
  const LocalSeconds t0_ = sys_days{year{2026} / 12 / 21} + hours(12);
};

// With t0_ at 12:00, the repeating notification is due at 13:00 and the single one at 14:00.
// Nothing is delivered at 12:00 and both are at 15:00. The repeating one then moves on by its 24
// hours to 13:00 the next day, which is t0_ plus 25 hours.
TEST_F(NotificationCenterTest, ScheduledNotificationsOutliveARunAndDeliverWhenDue) {
  AndroidNotification repeating = At(t0_ + hours(1));
  repeating.repeatInterval = hours(24);
  AndroidNotificationCenter::SendNotificationWithExplicitID(repeating, "c", 1);
  AndroidNotificationCenter::SendNotificationWithExplicitID(At(t0_ + hours(2)), "c", 2);
  AndroidNotificationCenter::Reset();  // a new run reads the file
  ASSERT_EQ(AndroidNotificationCenter::Scheduled().size(), 2u);
  EXPECT_TRUE(AndroidNotificationCenter::Deliver(t0_).empty());
  auto due = AndroidNotificationCenter::Deliver(t0_ + hours(3));
  ASSERT_EQ(due.size(), 2u);
  EXPECT_EQ(AndroidNotificationCenter::CheckScheduledNotificationStatus(1),
            NotificationStatus::Scheduled)
      << "a repeating one comes again";
  EXPECT_EQ(AndroidNotificationCenter::Scheduled()[0].notification.fireTime, t0_ + hours(25));
  EXPECT_EQ(AndroidNotificationCenter::CheckScheduledNotificationStatus(2),
            NotificationStatus::Delivered);
}

TEST_F(NotificationCenterTest, DamagedFileStartsEmptyWithoutLosingTheNextSave) {
  { std::ofstream(dir_.File(AndroidNotificationCenter::kFileName)) << "{ not json"; }
  // A file that does not parse reads as an empty list instead of throwing. The send below replaces
  // it, so the run after the next Reset finds one entry.
  EXPECT_TRUE(AndroidNotificationCenter::Scheduled().empty());
  AndroidNotificationCenter::SendNotificationWithExplicitID(At(t0_), "c", 5);
  AndroidNotificationCenter::Reset();
  EXPECT_EQ(AndroidNotificationCenter::Scheduled().size(), 1u);
}

TEST_F(NotificationCenterTest, OpenNotificationOptionMakesItTheLastIntent) {
  AndroidNotificationCenter::SendNotificationWithExplicitID(At(t0_, "{\"Name\":\"x\"}"), "c", 3);
  // The option names the notification by id, so that one must be scheduled and the arguments set
  // before Initialize.
  engine::Application::SetArguments(engine::CommandLine({"--open-notification", "3"}));
  AndroidNotificationCenter::Initialize();
  auto intent = AndroidNotificationCenter::GetLastNotificationIntent();
  ASSERT_TRUE(intent);
  EXPECT_EQ(intent->id, 3);
  EXPECT_EQ(intent->notification.intentData, "{\"Name\":\"x\"}");
  EXPECT_NE(intent->serial, 0u);
}

TEST_F(NotificationCenterTest, PermissionRequestAnswersOnThePackageThread) {
  // The first status is the one before the request, the second the answer the request will get.
  AndroidNotificationCenter::SetSettings(
      {PermissionStatus::NotRequested, PermissionStatus::Denied, 0});
  PermissionRequest request = AndroidNotificationCenter::RequestPermission();
  // The answer arrives on another thread, so the status is read only after that thread has
  // finished its work.
  AndroidNotificationCenter::WaitIdle();
  EXPECT_EQ(request.Status(), PermissionStatus::Denied);
  AndroidNotificationCenter::Reset();
  EXPECT_EQ(AndroidNotificationCenter::UserPermissionToPost(), PermissionStatus::Denied)
      << "the answer is kept";
}

TEST(AnalyticsEventLog, EveryCallIsOneJsonLineInTheSaveFolder) {
  sjtest::TempDir dir;
  engine::Application::SetPersistentDataPath(dir.Path());
  platform::analytics::AnalyticsEventLog::Reset();
  platform::analytics::AnalyticsEventLog::Write("Firebase", "LogEvent", {{"name", "a"}});
  platform::analytics::AnalyticsEventLog::Write("Adjust", "TrackEvent", {{"token", "t"}});
  std::ifstream in(dir.File(platform::analytics::AnalyticsEventLog::kFileName));
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  // Both sides are parsed before they are compared, so the order of keys in the line does not
  // matter. The caller's fields sit beside sdk and call in the same object.
  EXPECT_EQ(nlohmann::json::parse(first),
            nlohmann::json::parse(R"({"sdk":"Firebase","call":"LogEvent","name":"a"})"));
  EXPECT_EQ(nlohmann::json::parse(second)["sdk"], "Adjust");
  // Two lines were written, but Lines returns just those of the named SDK.
  EXPECT_EQ(platform::analytics::AnalyticsEventLog::Lines("Adjust").size(), 1u);
}

}  // namespace
