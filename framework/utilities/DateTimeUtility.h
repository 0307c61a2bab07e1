// A UTC clock set once from a network time server at start-up and then advanced by the
// device's real-time clock; before the answer, or when the query failed, the device's clock.
// Start runs the query on a thread of its own, counted as an engine::OutsideOperation until the
// answer is in; a new Start and Engine::Shutdown (engine::ShutdownHooks) join it. The time fields
// are atomics written before Synced, so they are never read torn. The elapsed part comes from the
// engine's real-time clock (virtual in deterministic runs), which belongs to the main thread: read
// UtcNow there. SyncCompleted is raised on the main thread (engine::MainThread) with Synced.
#pragma once

#include <chrono>
#include <future>

#include "framework/logging/LogManager.h"
#include "framework/utilities/CallbackList.h"
#include "framework/utilities/NtpClient.h"

namespace CorvellaGames::Kitsmith::Utilities {

class DateTimeUtility {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static CorvellaGames::Utilities::ILog& Logger();  // "DateTimeUtility"

  static TimePoint UtcNow();
  static bool Synced();
  static CallbackList<bool>& SyncCompleted();

  // The start-up hook: queries the server of the settings asset "Config/DateTimeUtilityConfig"
  // (Host, Port, ReceiveTimeoutSeconds; a public pool server, port 123, 3 s without it).
  static void Start();
  // Queries the given server; the future gives Synced once the answer (or failure) is in.
  static std::shared_future<bool> Start(const NtpSettings& settings);

  static NtpSettings LoadSettings();
  // 1900-01-01 00:00:00 UTC plus the milliseconds of an NTP transmit time.
  static TimePoint FromNtpMilliseconds(uint64_t millisecondsSince1900);
};

}  // namespace CorvellaGames::Kitsmith::Utilities
