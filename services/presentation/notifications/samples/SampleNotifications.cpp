/*
 * Schedules a set of five notifications when the app is paused and cancels them when it returns.
 * Inject loads the texts, waits for remote settings and then for Bellrin, and only then subscribes
 * OnPause, which drives everything after that. A, B and D are sent only during the first run, C
 * and E at every handled pause. The loaded asset, the first-run flag and the subscription live in
 * one shared state object, while a stored preference remembers across launches that the first
 * session has passed.
 */
#include "services/presentation/notifications/samples/SampleNotifications.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/storage/Preferences.h"
#include "framework/core/RemoteSettingsGate.h"
#include "framework/managers/PauseStateManager.h"
#include "framework/utilities/SettingsAssets.h"
#include "services/presentation/notifications/Bellrin.h"

namespace CorvellaGames::BellrinModule::Samples::LiveOpsDefaultNotifications {

using namespace std::chrono;
using Kitsmith::InitializationResult;

// nlohmann/json finds these conversions by argument-dependent lookup, so they must stay in the
// namespace of the entry types.
void to_json(nlohmann::json& j, const RemoteNotification& n) {
  j = {{"id", n.id}, {"title", n.title}, {"body", n.body}};
}
void from_json(const nlohmann::json& j, RemoteNotification& n) {
  // A missing key sets the field to 0 or empty text instead of keeping what n held; a value of the
  // wrong type throws.
  n.id = j.value("id", 0);
  n.title = j.value("title", "");
  n.body = j.value("body", "");
}
void to_json(nlohmann::json& j, const RemoteDayOfWeekNotification& n) {
  // The base conversion must run first: it assigns the whole of j and would wipe a dayOfWeek
  // written before it.
  to_json(j, static_cast<const RemoteNotification&>(n));
  j["dayOfWeek"] = n.dayOfWeek;
}
void from_json(const nlohmann::json& j, RemoteDayOfWeekNotification& n) {
  from_json(j, static_cast<RemoteNotification&>(n));
  n.dayOfWeek = j.value("dayOfWeek", 0);
}

namespace {

struct SetState {
  std::unique_ptr<SampleNotifications> asset;
  bool firstRun = false;
  std::function<std::optional<RemoteSampleNotifications>()> remoteTexts;
  Kitsmith::Utilities::Connection paused;
};

// Allocated once and never freed, so the state stays valid for callbacks that run late, even
// during process exit.
SetState& State() {
  static auto* state = new SetState();
  return *state;
}

// Expects start to be no later than end; both bounds are allowed results.
LocalDateTime Clamp(LocalDateTime t, LocalDateTime start, LocalDateTime end) {
  if (t > end) return end;
  if (t < start) return start;
  return t;
}

// Builds and schedules one entry, at the given date or, without one, two hours from now. The same
// ids go out again at later pauses, hence the Override call.
void Send(char letter, const RemoteNotification& entry, std::optional<LocalDateTime> date) {
  auto builder = Bellrin::GetBuilder();
  builder.Override()
      .ShowInForeground()
      .WithId(entry.id)
      .WithTitle(entry.title)
      .WithBody(entry.body)
      .WithSmallIcon("icon_0")
      .WithLargeIcon("icon_1");
  LocalDateTime shown;
  if (date) {
    // WithDeliveryDate returns another builder type, but it shares the same request, so the id,
    // texts and icons set above are kept.
    builder.WithDeliveryDate(*date).WithExtraData(SampleNotifications::ExtraData(entry.id)).Build();
    shown = *date;
  } else {
    builder.WithDeliveryDelay(hours(2))
        .WithExtraData(SampleNotifications::ExtraData(entry.id))
        .Build();
    // The request holds only a delay, so the logged date is worked out here from a separate clock
    // reading. Build returns nothing, so the log tells what was asked for, not that it was
    // accepted.
    shown = Bellrin::LocalNow() + hours(2);
  }
  engine::Log::Plain(std::string(1, letter) + ": " + FormatGeneral(shown));
}

// Falls back to built-in entries while no asset is loaded, so callers need no null test.
const SampleNotifications& Entries() {
  static const SampleNotifications defaults;
  return State().asset ? *State().asset : defaults;
}

}  // namespace

SampleNotifications::SampleNotifications() {
  remoteFields_.AddJson("notificationA", "NotificationA", NotificationA, true, "RemoteNotification")
      .AddJson("notificationB", "NotificationB", NotificationB, true, "RemoteNotification")
      .AddJson("notificationC", "NotificationC", NotificationC, true, "RemoteNotification")
      .AddJson("notificationD", "NotificationD", NotificationD, true, "RemoteNotification")
      .AddJson("notificationE", "NotificationE", NotificationE, true,
               "RemoteDayOfWeekNotification");
}

void SampleNotifications::ReadJson(const nlohmann::json& json) {
  try {
    // An entry of the wrong type throws from its conversion; catching it here lets Inject go on to
    // register the asset and subscribe.
    remoteFields_.ReadJson(json);
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("SampleNotifications: the asset is damaged (") + e.what() +
                         "); its defaults are used.");
  }
}

SampleNotifications* SampleNotifications::Asset() {
  return State().asset.get();
}

void SampleNotifications::SetRemoteTexts(
    std::function<std::optional<RemoteSampleNotifications>()> source) {
  State().remoteTexts = std::move(source);
}

void SampleNotifications::Inject() {
  SJ_MAIN_THREAD_ONLY("SampleNotifications::Inject");
  SetState& s = State();
  s.asset = std::make_unique<SampleNotifications>();
  if (auto text = Kitsmith::Utilities::SettingsAssets::ReadText(kAssetPath)) {
    // With exceptions switched off, bad text yields a discarded value, which is tested next.
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded())
      engine::Log::Warning("SampleNotifications: the asset is not JSON; its defaults are used.");
    else
      s.asset->ReadJson(json);
  }
  // The remote module gets a raw pointer while the shared state keeps ownership. Without a remote
  // module the asset's own values stay in use.
  if (auto* remote = Kitsmith::RemoteSettingsGate::Get()) remote->RegisterConfig(s.asset.get());
  Kitsmith::RemoteSettingsGate::WhenReady(
      Kitsmith::Utilities::Callback<InitializationResult>([](InitializationResult) {
        Bellrin::Instance().WhenReady(
            Kitsmith::Utilities::Callback<InitializationResult>([](InitializationResult) {
              SetState& st = State();
              // Runs after both waits, so texts from this source replace what the asset and remote
              // settings have written so far. The asset is tested again because ResetForTests may
              // have dropped it meanwhile.
              if (st.remoteTexts && st.asset) {
                if (auto texts = st.remoteTexts()) {
                  st.asset->NotificationA = texts->NotificationA;
                  st.asset->NotificationB = texts->NotificationB;
                  st.asset->NotificationC = texts->NotificationC;
                  st.asset->NotificationD = texts->NotificationD;
                  st.asset->NotificationE = texts->NotificationE;
                }
              }
              st.paused = Kitsmith::Managers::PauseStateManager::Paused().Subscribe(
                  Kitsmith::Utilities::Callback<bool, bool>(&SampleNotifications::OnPause));
              // The stored flag is cleared at once, so the next launch is not a first session,
              // while firstRun keeps the answer in memory for the rest of this one. A launch that
              // never gets this far does not use up the first session.
              if (FirstSession()) {
                SetFirstSession(false);
                st.firstRun = true;
              }
            }));
      }));
}

void SampleNotifications::ResetForTests() {
  SetState& s = State();
  // Disconnecting comes first so that no pause event arrives while the state is being cleared. The
  // stored first-session preference is left as it is.
  s.paused.Disconnect();
  s.asset.reset();
  s.firstRun = false;
  s.remoteTexts = nullptr;
}

bool SampleNotifications::FirstSession() {
  // A key that was never written counts as 1, so a new install starts in its first session.
  return engine::Preferences::GetInt(kFirstSessionKey, 1) == 1;
}

void SampleNotifications::SetFirstSession(bool value) {
  engine::Preferences::SetInt(kFirstSessionKey, value ? 1 : 0);
}

bool SampleNotifications::IsFirstRun() {
  return State().firstRun;
}

void SampleNotifications::OnPause(bool initial, bool paused) {
  SJ_MAIN_THREAD_ONLY("SampleNotifications::OnPause");
  // The call marked initial is no real change of state and is skipped. Neither wait in Inject
  // looks at its result, so readiness is tested here.
  if (initial || !Bellrin::Instance().Ready()) return;
  const SampleNotifications& e = Entries();
  if (paused) {
    // firstRun stays set until the process ends, so every pause of the first run sends these three
    // again with fresh dates.
    if (State().firstRun) {
      SendNotificationA();
      SendNotificationB();
      SendNotificationD();
    }
    SendNotificationC();
    SendNotificationE();
    return;
  }
  // Every return cancels the whole set: an earlier run (the first one above all) may have left
  // A, B or D scheduled, and the player is playing now.
  for (int id : {e.NotificationA.id, e.NotificationB.id, e.NotificationD.id, e.NotificationC.id,
                 e.NotificationE.id})
    Bellrin::CancelNotification(id);
}

// A day from now, moved into 19:00 to 21:00 tomorrow, since 43 and 45 hours are counted from
// today's midnight. Pausing at 10:00 gives 19:00, at 20:15 gives 20:15 and at 23:00 gives 21:00.
LocalDateTime SampleNotifications::DeliveryB(LocalDateTime now) {
  const LocalDateTime today = floor<days>(now);
  return Clamp(now + hours(24), today + hours(43), today + hours(45));
}

// Two days from now, held between 16:30 and 18:00 of that day: pausing at 10:00 gives 16:30, at
// 17:10 gives 17:10.
LocalDateTime SampleNotifications::DeliveryC(LocalDateTime now) {
  const LocalDateTime today = floor<days>(now);
  return Clamp(now + hours(48), today + hours(64) + minutes(30), today + hours(66));
}

// The same weekday next week, held between 19:00 and 21:00.
LocalDateTime SampleNotifications::DeliveryD(LocalDateTime now) {
  const LocalDateTime today = floor<days>(now);
  return Clamp(now + days(7), today + days(7) + hours(19), today + days(7) + hours(21));
}

LocalDateTime SampleNotifications::DeliveryE(LocalDateTime now) {
  const LocalDateTime today = floor<days>(now);
  const int w = static_cast<int>(weekday(floor<days>(now)).c_encoding());  // Sunday 0
  const int k = (w >= 3 ? w - 3 : 10 - w) + 7;
  return Clamp(now + days(k), today + days(k) + hours(19), today + days(k) + hours(21));
}

// For id 5 this gives {"Name":"notification_opened","Parameters":{"notification_id":5}}, the form
// that NotificationEventData::FromJson reads.
std::string SampleNotifications::ExtraData(int id) {
  NotificationEventData data{"notification_opened", {{"notification_id", id}}};
  return data.ToJson();
}

void SampleNotifications::SendNotificationA() {
  Send('A', Entries().NotificationA, std::nullopt);
}
void SampleNotifications::SendNotificationB() {
  Send('B', Entries().NotificationB, DeliveryB(Bellrin::LocalNow()));
}
void SampleNotifications::SendNotificationC() {
  Send('C', Entries().NotificationC, DeliveryC(Bellrin::LocalNow()));
}
void SampleNotifications::SendNotificationD() {
  Send('D', Entries().NotificationD, DeliveryD(Bellrin::LocalNow()));
}
void SampleNotifications::SendNotificationE() {
  Send('E', Entries().NotificationE, DeliveryE(Bellrin::LocalNow()));
}

}  // namespace CorvellaGames::BellrinModule::Samples::LiveOpsDefaultNotifications
