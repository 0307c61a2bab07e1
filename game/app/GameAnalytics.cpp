/*
 * Routes the game's events to one of two analytics back ends. Each public send first tries its
 * override; if that is empty, the Send template looks the service up and calls SendCustom on it.
 * The overrides are process-wide and stay set until replaced.
 */
#include "game/app/GameAnalytics.h"

#include "engine/Log.h"
#include "services/analytics/tracely/Tracely.h"
#include "services/analytics/tracely/adjust/IAdjustAnalyticsService.h"
#include "services/analytics/tracely/firebase/IFirebaseAnalyticsService.h"

namespace {

// A function-local static is built on first use, so the sender exists however early it is asked
// for.
GameAnalytics::Sender& FirebaseOverride() {
  static GameAnalytics::Sender sender;
  return sender;
}
GameAnalytics::Sender& AdjustOverride() {
  static GameAnalytics::Sender sender;
  return sender;
}

template <class Service>
void Send(const char* backEnd, bool& warned, const std::string& eventName,
          const std::optional<GameAnalytics::Parameters>& parameters) {
  // Looked up on each send, so a service registered later gets the later events; those sent before
  // it are dropped, not queued.
  if (Service* service = CorvellaGames::TracelyModule::Tracely::Service<Service>()) {
    service->SendCustom(eventName, parameters);
    return;
  }
  if (warned) return;
  warned = true;
  engine::Log::Warning(std::string("No ") + backEnd +
                       " analytics back end is registered: the game's events are not sent to it "
                       "(first one: " +
                       eventName + ")");
}

}  // namespace

void GameAnalytics::SendFirebase(const std::string& eventName,
                                 const std::optional<Parameters>& parameters) {
  if (FirebaseOverride()) return FirebaseOverride()(eventName, parameters);
  // Kept per back end, so a Firebase warning does not silence the Adjust one.
  static bool warned = false;
  Send<CorvellaGames::TracelyModule::IFirebaseAnalyticsService>("Firebase", warned, eventName,
                                                                parameters);
}

void GameAnalytics::SendAdjust(const std::string& eventName,
                               const std::optional<Parameters>& parameters) {
  if (AdjustOverride()) return AdjustOverride()(eventName, parameters);
  static bool warned = false;
  Send<CorvellaGames::TracelyModule::IAdjustAnalyticsService>("Adjust", warned, eventName,
                                                              parameters);
}

void GameAnalytics::SetSendersForTests(Sender firebase, Sender adjust) {
  FirebaseOverride() = std::move(firebase);
  AdjustOverride() = std::move(adjust);
}
