// One launch as the notification module sees it: a deterministic engine over a save folder
// that outlives it, the Android notification package stand-in, a fixed local clock, a fake
// analytics seam that records the sends, and helpers to start Bellrin and change the pause
// state.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/storage/Preferences.h"
#include "framework/analytics/NotificationAnalytics.h"
#include "framework/managers/PauseStateManager.h"
#include "framework/utilities/SettingsAssets.h"
#include "platform/android/AndroidNotificationCenter.h"
#include "services/presentation/notifications/Bellrin.h"
#include "services/presentation/notifications/samples/SampleNotifications.h"
#include "support/TestEngine.h"

namespace notificationtest {

using namespace CorvellaGames::BellrinModule;
using namespace std::chrono;
using CorvellaGames::Kitsmith::InitializationResult;
using platform::android::AndroidNotificationCenter;
using platform::android::PermissionStatus;
using Set = Samples::LiveOpsDefaultNotifications::SampleNotifications;

// A local date-time.
inline LocalDateTime At(int y, unsigned m, unsigned d, int h, int min = 0) {
  return sys_days{year{y} / month{m} / day{d}} + hours(h) + minutes(min);
}

struct Sent {
  std::string backEnd, name;
  CorvellaGames::Kitsmith::Analytics::AnalyticsParameters parameters;
};

class FakeAnalytics : public CorvellaGames::Kitsmith::Analytics::INotificationAnalytics {
 public:
  std::vector<Sent> sent;
  bool IsCatalogued(const std::string& name) override { return name == "notification_opened"; }
  void SendToFirebase(const std::string& name,
                      const CorvellaGames::Kitsmith::Analytics::AnalyticsParameters& p) override {
    sent.push_back({"Firebase", name, p});
  }
  void SendToAdjust(const std::string& name,
                    const CorvellaGames::Kitsmith::Analytics::AnalyticsParameters& p) override {
    sent.push_back({"Adjust", name, p});
  }
};

class NotificationTest : public ::testing::Test {
 protected:
  void SetUp() override { Launch(); }
  void TearDown() override { Quit(); }

  void Launch(PermissionStatus permission = PermissionStatus::Allowed) {
    engine::Application::SetPersistentDataPath(saves_.Path());
    AndroidNotificationCenter::Reset();
    AndroidNotificationCenter::SetSettings({permission, PermissionStatus::Allowed, 0});
    previousReader_ = CorvellaGames::Kitsmith::Utilities::SettingsAssets::SetReader(
        [](std::string_view path) -> std::optional<std::string> {
          if (path == "Config/BellrinConfig") return "{}";
          std::ifstream in(std::string(SJ_SOURCE_DIR) + "/data/" + std::string(path) + ".json");
          if (!in) return std::nullopt;
          std::stringstream text;
          text << in.rdbuf();
          return text.str();  // the shipped assets (the store's passphrase among them)
        });
    engine_ = std::make_unique<engine::Engine>(sjtest::DeterministicOptions());
    engine_->Start();
    CorvellaGames::Kitsmith::Managers::PauseStateManager::Paused().SetValue(false);  // in front
    Bellrin::ResetForTests();
    Set::ResetForTests();
    Bellrin::SetClockForTests([this] { return now_; });
    CorvellaGames::Kitsmith::Analytics::NotificationAnalytics::Provide(&analytics_);
  }

  void Quit() {
    if (!engine_) return;
    AndroidNotificationCenter::WaitIdle();
    engine_->RunFrames(3);
    engine::Preferences::Save();  // the game saves on every pause change and at quit
    engine_->Quit();
    engine_->Step();
    engine_.reset();
    Set::ResetForTests();
    Bellrin::SetClockForTests(nullptr);
    CorvellaGames::Kitsmith::Analytics::NotificationAnalytics::Provide(nullptr);
    CorvellaGames::Kitsmith::Utilities::SettingsAssets::SetReader(previousReader_);
  }

  // Starts Bellrin and runs frames until it reported (the store opens on a worker, so this
  // may take many frames of the virtual clock).
  void StartBellrin() {
    Bellrin::Instance().Initialize();
    for (int i = 0;
         i < 200000 && Bellrin::Instance().State().Value() == InitializationResult::Initializing;
         ++i) {
      AndroidNotificationCenter::WaitIdle();
      engine_->RunFrames(1);
    }
  }

  void SetPaused(bool paused) {
    CorvellaGames::Kitsmith::Managers::PauseStateManager::Paused().SetValue(paused);
    engine_->RunFrames(1);
  }

  std::vector<int> ScheduledIds() {
    std::vector<int> ids;
    for (const auto& n : AndroidNotificationCenter::Scheduled()) ids.push_back(n.id);
    return ids;
  }

  sjtest::TempDir saves_;
  std::unique_ptr<engine::Engine> engine_;
  LocalDateTime now_ = At(2026, 12, 21, 12);  // a Monday
  FakeAnalytics analytics_;
  CorvellaGames::Kitsmith::Utilities::SettingsAssets::Reader previousReader_;
};

}  // namespace notificationtest
