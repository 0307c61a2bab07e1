/*
 * Builds one JSON object per event, then under one mutex keeps it in memory and appends it as a
 * line of text to the file. Reading serves the memory alone, so a failed file write loses nothing
 * for Lines. The file is opened anew for each event, so it follows the save folder if that
 * changes.
 */
#include "platform/analytics/AnalyticsEventLog.h"

#include <fstream>
#include <mutex>

#include "engine/Log.h"
#include "engine/app/Application.h"

namespace platform::analytics {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<nlohmann::json> lines;
  bool warned = false;
};

LogState& State() {
  static LogState* state = new LogState();  // SDK threads may write at exit
  return *state;
}

}  // namespace

std::string AnalyticsEventLog::FilePath() {
  return engine::Application::PersistentDataPath() + "/" + kFileName;
}

void AnalyticsEventLog::Write(const std::string& sdk, const std::string& call,
                              nlohmann::json fields) {
  nlohmann::json line = {{"sdk", sdk}, {"call", call}};
  // The default argument is a null JSON value and adds nothing; a field named "sdk" or "call"
  // would replace the one above.
  if (fields.is_object())
    for (auto& [key, value] : fields.items()) line[key] = value;
  // Invalid UTF-8 is replaced instead of making dump throw; the text is taken before line is moved
  // away.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const std::string path = FilePath();
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.lines.push_back(std::move(line));
  std::ofstream out(path, std::ios::app);
  if (out) out << text << '\n';
  if (!out && !s.warned) {
    s.warned = true;
    engine::Log::Warning("The analytics event log \"" + path + "\" cannot be written.");
  }
}

std::vector<nlohmann::json> AnalyticsEventLog::Lines(const std::string& sdk) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (sdk.empty()) return s.lines;
  std::vector<nlohmann::json> picked;
  for (const auto& line : s.lines)
    if (line.value("sdk", "") == sdk) picked.push_back(line);
  return picked;
}

void AnalyticsEventLog::Reset() {
  std::lock_guard lock(State().mutex);
  State().lines.clear();
}

}  // namespace platform::analytics
