// The file in which the analytics stand-ins (Firebase Analytics, Crashlytics reports, Adjust,
// Admost) write what the game tells them, one JSON object per line naming the SDK and the
// call: "analytics-events.jsonl" in the save folder, so a person can watch the game's
// analytics and tests can read them. Lines are also kept in memory for tests. Thread-safe;
// a write error is logged once and never stops the caller.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform::analytics {

class AnalyticsEventLog {
 public:
  static constexpr const char* kFileName = "analytics-events.jsonl";

  // Appends {"sdk": sdk, "call": call, ...fields} to the file and the memory.
  static void Write(const std::string& sdk, const std::string& call, nlohmann::json fields = {});
  // The file in the current save folder.
  static std::string FilePath();
  // Lines written since the last Reset, in order (optionally only one SDK's).
  static std::vector<nlohmann::json> Lines(const std::string& sdk = {});
  static void Reset();  // forgets the memory; the file stays
};

}  // namespace platform::analytics
