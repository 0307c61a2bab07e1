/*
 * Prints log lines to stderr and passes them to registered sinks. A write first prints the line if
 * stderr is enabled and the channel reaches the threshold, then takes a snapshot of the sink list
 * and calls the sinks with the mutex released. The list is copy-on-write: adding or removing a
 * sink builds a new vector and swaps the pointer under the mutex, so a snapshot in use does not
 * change. LogCapture is one such sink, storing records under a mutex of its own. Write does not
 * call Escape, so callers apply it to outside values before they build the line.
 */
#include "engine/Log.h"

#include <atomic>
#include <cstdio>
#include <memory>

namespace engine {
namespace {

struct SinkEntry {
  int id;
  Log::Sink sink;
};

struct LogState {
  std::mutex mutex;
  // Not null at any time, and a published vector is replaced, not modified; Write relies on both
  // when it reads the list unlocked.
  std::shared_ptr<const std::vector<SinkEntry>> sinks = std::make_shared<std::vector<SinkEntry>>();
  int nextId = 1;
  std::atomic<int> threshold{static_cast<int>(LogChannel::Plain)};
  std::atomic<bool> stderrEnabled{true};
};

LogState& State() {
  static LogState* state = new LogState();  // outlives every static that logs at exit
  return *state;
}

}  // namespace

const char* LogChannelName(LogChannel channel) {
  switch (channel) {
    case LogChannel::Plain:
      return "info";
    case LogChannel::Warning:
      return "warning";
    case LogChannel::Error:
      return "error";
    case LogChannel::Exception:
      return "exception";
  }
  return "?";
}

void Log::Write(LogChannel channel, std::string_view text) {
  LogState& s = State();
  if (s.stderrEnabled.load(std::memory_order_relaxed) &&
      static_cast<int>(channel) >= s.threshold.load(std::memory_order_relaxed)) {
    std::string line = "[";
    line += LogChannelName(channel);
    line += "] ";
    line += text;
    line += '\n';
    // A single call with an explicit length keeps the pieces of a line together and also writes
    // any zero bytes inside the text.
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  std::shared_ptr<const std::vector<SinkEntry>> sinks;
  {
    std::lock_guard lock(s.mutex);
    // Copying the pointer keeps this list alive for the loop below, so a sink may itself add or
    // remove sinks without deadlocking. Such a change takes effect from the next Write.
    sinks = s.sinks;
  }
  if (sinks->empty()) return;
  LogRecord record{channel, std::string(text)};
  for (const auto& entry : *sinks) entry.sink(record);
}

namespace {

// The length of the valid UTF-8 sequence that starts at s[i], or 0 when none does.
size_t Utf8SequenceAt(std::string_view s, size_t i) {
  const auto c = static_cast<uint8_t>(s[i]);
  size_t n;
  uint32_t cp;
  if (c < 0x80) return 1;
  if ((c & 0xe0) == 0xc0) {
    n = 2;
    cp = c & 0x1f;
  } else if ((c & 0xf0) == 0xe0) {
    n = 3;
    cp = c & 0x0f;
  } else if ((c & 0xf8) == 0xf0) {
    n = 4;
    cp = c & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    const auto cc = static_cast<uint8_t>(s[i + k]);
    if ((cc & 0xc0) != 0x80) return 0;
    cp = (cp << 6) | (cc & 0x3f);
  }
  // Indexed by n: the smallest code point that needs n bytes. This rejects overlong forms, such as
  // c0 af, which decodes to 0x2f, below the minimum of 0x80. Surrogates and values above 0x10ffff
  // are refused by the same test.
  static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return 0;
  // C1 controls (U+0080..U+009F) are escaped like the C0 ones.
  if (cp >= 0x80 && cp <= 0x9f) return 0;
  return n;
}

void AppendHex(std::string& out, uint8_t byte) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0xf];
}

}  // namespace

std::string Log::Escape(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size();) {
    const auto c = static_cast<uint8_t>(value[i]);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      AppendHex(out, c);
    } else if (const size_t n = Utf8SequenceAt(value, i); n > 0) {
      out.append(value.substr(i, n));
      i += n;
      continue;
    } else {
      // Only the lead byte is escaped and scanning resumes at the next one, so valid text after a
      // broken sequence survives: e2 82 followed by "A" becomes \xe2\x82A.
      AppendHex(out, c);
    }
    ++i;
  }
  return out;
}

void Log::SetStderrThreshold(LogChannel lowest) {
  State().threshold.store(static_cast<int>(lowest), std::memory_order_relaxed);
}

void Log::SetStderrEnabled(bool enabled) {
  State().stderrEnabled.store(enabled, std::memory_order_relaxed);
}

int Log::AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  auto next = std::make_shared<std::vector<SinkEntry>>(*s.sinks);
  // The counter is not wound back on removal, so an old id does not match a sink added later.
  int id = s.nextId++;
  next->push_back({id, std::move(sink)});
  s.sinks = std::move(next);
  return id;
}

void Log::RemoveSink(int id) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  auto next = std::make_shared<std::vector<SinkEntry>>();
  for (const auto& e : *s.sinks)
    if (e.id != id) next->push_back(e);
  s.sinks = std::move(next);
}

LogCapture::LogCapture() {
  // The sink holds this object's address, so the destructor has to remove it, and a copy of the
  // object would not be registered.
  sinkId_ = Log::AddSink([this](const LogRecord& r) {
    std::lock_guard lock(mutex_);
    records_.push_back(r);
  });
}

LogCapture::~LogCapture() {
  Log::RemoveSink(sinkId_);
}

std::vector<LogRecord> LogCapture::Records() const {
  std::lock_guard lock(mutex_);
  return records_;
}

std::vector<std::string> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  out.reserve(records_.size());
  for (const auto& r : records_) out.push_back(r.text);
  return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
  // Takes no lock here because Count locks the same non-recursive mutex.
  return Count(fragment) > 0;
}

bool LogCapture::Contains(LogChannel channel, std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  for (const auto& r : records_)
    if (r.channel == channel && r.text.find(fragment) != std::string::npos) return true;
  return false;
}

// Counts records, not occurrences: a line containing the fragment twice adds one. An empty
// fragment matches every record.
size_t LogCapture::Count(std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const auto& r : records_)
    if (r.text.find(fragment) != std::string::npos) ++n;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  records_.clear();
}

}  // namespace engine
