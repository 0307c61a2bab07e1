/*
 * Keeps a UTC clock that follows the device until a network answer arrives, then runs from that
 * answer plus the real time elapsed since the query was started. Start notes the elapsed-time
 * origin, joins any earlier query and launches a thread that stores the answer, posts the
 * completion event to the main thread and fulfils the future. Readers and that thread share one
 * clock state, where the synced flag publishes the base time. The thread handle lives in a
 * separate holder that the shutdown hook joins.
 */
#include "framework/utilities/DateTimeUtility.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "engine/MainThread.h"
#include "engine/app/Engine.h"
#include "engine/app/ShutdownHooks.h"
#include "engine/async/OutsideOperation.h"
#include "framework/utilities/SettingsAssets.h"

namespace CorvellaGames::Kitsmith::Utilities {
namespace {

// Seconds from 1900-01-01 (the NTP era) to 1970-01-01 (the system clock's epoch).
constexpr int64_t kNtpToUnixSeconds = 2208988800LL;

// Shared by the query thread and the readers. The base time must be written before synced is set,
// since UtcNow trusts it as soon as it sees the flag.
struct ClockState {
  std::atomic<bool> synced{false};
  std::atomic<double> timeStampAtStartup{0.0};
  std::atomic<int64_t> ntpUnixMs{-kNtpToUnixSeconds * 1000};  // 1900-01-01 until synced
  CallbackList<bool> syncCompleted;
};

// The engine's real-time clock (virtual in deterministic runs); a steady clock without one.
double RealtimeSinceStartup() {
  if (auto* e = engine::Engine::Current()) return e->GetClock().RealtimeSinceStartup();
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

ClockState& State() {
  static ClockState* state = new ClockState();  // never destroyed: read until the process ends
  return *state;
}

// Owns the query's thread: a new Start and the engine's shutdown join the one before. The
// query ends by itself within its receive time-out.
struct QueryThread {
  std::mutex mutex;
  std::thread thread;

  void Join() {
    std::thread ending;
    {
      // The handle is only swapped out under the lock; the join happens after the lock is
      // released, so the mutex is not held while waiting for the query to end.
      std::lock_guard lock(mutex);
      ending.swap(thread);
    }
    if (ending.joinable()) ending.join();
  }
};

// The first use creates the holder and registers the shutdown hook, exactly once thanks to the
// static initialiser. The holder is never freed, so the pointer captured by the hook stays valid.
QueryThread& Query() {
  static QueryThread* query = [] {
    auto* q = new QueryThread();
    engine::ShutdownHooks::Register("network clock query", [q] { q->Join(); });
    return q;
  }();
  return *query;
}

}  // namespace

CorvellaGames::Utilities::ILog& DateTimeUtility::Logger() {
  static auto& log = CorvellaGames::Utilities::LogManager::GetLogger("DateTimeUtility");
  return log;
}

// 2208988800000 ms maps to 1970-01-01; smaller values become negative offsets, which is why the
// subtraction is done on signed integers.
DateTimeUtility::TimePoint DateTimeUtility::FromNtpMilliseconds(uint64_t ms) {
  auto unixMs = static_cast<int64_t>(ms) - kNtpToUnixSeconds * 1000;
  return TimePoint(
      std::chrono::duration_cast<TimePoint::duration>(std::chrono::milliseconds(unixMs)));
}

DateTimeUtility::TimePoint DateTimeUtility::UtcNow() {
  ClockState& s = State();
  // Acquire pairs with the release store in the query thread: whoever reads true here also sees
  // the base time written before it, so the relaxed load below is enough.
  if (!s.synced.load(std::memory_order_acquire)) return std::chrono::system_clock::now();
  double elapsed = RealtimeSinceStartup() - s.timeStampAtStartup.load();
  auto base = TimePoint(std::chrono::duration_cast<TimePoint::duration>(
      std::chrono::milliseconds(s.ntpUnixMs.load(std::memory_order_relaxed))));
  return base +
         std::chrono::duration_cast<TimePoint::duration>(std::chrono::duration<double>(elapsed));
}

bool DateTimeUtility::Synced() {
  return State().synced.load(std::memory_order_acquire);
}

CallbackList<bool>& DateTimeUtility::SyncCompleted() {
  return State().syncCompleted;
}

NtpSettings DateTimeUtility::LoadSettings() {
  NtpSettings settings;
  auto text = SettingsAssets::ReadText("Config/DateTimeUtilityConfig");
  if (!text) return settings;
  // Exceptions are off, so broken JSON yields a discarded value, which is not an object and takes
  // the warning path below.
  auto json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_object()) {
    Logger().Warn("Config/DateTimeUtilityConfig is not a JSON object; using the defaults.");
    return settings;
  }
  if (json.contains("Host") && json["Host"].is_string()) settings.host = json["Host"];
  // A negative or fractional port fails the unsigned test and one above 65535 fails the limit, so
  // the narrowing cannot wrap; in each case the default port stays.
  if (json.contains("Port") && json["Port"].is_number_unsigned() && json["Port"] <= 65535)
    settings.port = json["Port"].get<uint16_t>();
  if (json.contains("ReceiveTimeoutSeconds") && json["ReceiveTimeoutSeconds"].is_number()) {
    // Clamped as seconds, before the conversion, so a huge value cannot overflow the int.
    double seconds = json["ReceiveTimeoutSeconds"].get<double>();
    double lo = NtpSettings::kMinReceiveTimeoutMs / 1000.0;
    double hi = NtpSettings::kMaxReceiveTimeoutMs / 1000.0;
    double kept = std::clamp(seconds, lo, hi);
    if (kept != seconds)
      Logger().WarnFormat(
          "Config/DateTimeUtilityConfig: ReceiveTimeoutSeconds {0} is out of range; using {1}.",
          seconds, kept);
    // The product is cut to an int, which may land just under the lower bound, so it is clamped
    // once more in milliseconds.
    settings.receiveTimeoutMs = NtpSettings::ClampReceiveTimeoutMs(static_cast<int>(kept * 1000.0));
  }
  return settings;
}

void DateTimeUtility::Start() {
  Start(LoadSettings());
}

std::shared_future<bool> DateTimeUtility::Start(const NtpSettings& settings) {
  State().timeStampAtStartup.store(RealtimeSinceStartup());
  auto done = std::make_shared<std::promise<bool>>();
  std::shared_future<bool> future = done->get_future().share();
  QueryThread& query = Query();
  // Blocks the caller until an earlier query has ended. Without it, assigning over a thread that
  // is still joinable would terminate the process.
  query.Join();
  // The clock waits for the answer: a deterministic run cannot outrun the server's time-out.
  auto token = std::make_shared<engine::OutsideOperation>(engine::OutsideOperation::Begin("ntp"));
  std::lock_guard lock(query.mutex);
  // Settings, promise and token are captured by value, because the thread goes on after this
  // function has returned.
  query.thread = std::thread([settings, done, token] {
    ClockState& s = State();
    NtpResult result = NtpClient::Query(settings);
    if (result.ok) {
      auto unixMs = static_cast<int64_t>(result.millisecondsSince1900) - kNtpToUnixSeconds * 1000;
      s.ntpUnixMs.store(unixMs, std::memory_order_relaxed);
      s.synced.store(true, std::memory_order_release);
    } else {
      Logger().Error("Failed to get NTP time.", std::runtime_error(result.error));
    }
    // Read back from the flag, not from this result: a failed query after an earlier success still
    // reports true, as the clock remains synced.
    bool synced = s.synced.load(std::memory_order_acquire);
    engine::MainThread::Post([synced] { State().syncCompleted.Raise(synced); });
    // Comes after the post, so the completion callback is already queued when the outside
    // operation ends.
    token->Finish();
    done->set_value(synced);
  });
  return future;
}

}  // namespace CorvellaGames::Kitsmith::Utilities
