// The engine's log output: four channels written to stderr with the level visible, and sinks
// that tests (or an on-screen console) can attach to see every line with its channel.
// Thread-safe: any thread may write; sinks are called on the writing thread, under no lock of
// the caller's, in the order they were added.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogChannel : uint8_t { Plain = 0, Warning = 1, Error = 2, Exception = 3 };

const char* LogChannelName(LogChannel channel);  // "info", "warning", "error", "exception"

struct LogRecord {
  LogChannel channel;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogRecord&)>;

  static void Write(LogChannel channel, std::string_view text);
  static void Plain(std::string_view text) { Write(LogChannel::Plain, text); }
  static void Warning(std::string_view text) { Write(LogChannel::Warning, text); }
  static void Error(std::string_view text) { Write(LogChannel::Error, text); }
  static void Exception(std::string_view text) { Write(LogChannel::Exception, text); }

  // A value from outside (a file's text, a key, a server's answer) made safe to put in a line:
  // control characters become \n, \r, \t or \xHH, and bytes that are not UTF-8 become \xHH,
  // so damaged input can neither break a line nor send raw bytes to a terminal. Valid UTF-8
  // text is kept as it is.
  static std::string Escape(std::string_view value);

  // Lines below this channel are not printed to stderr (sinks still see them).
  static void SetStderrThreshold(LogChannel lowest);
  static void SetStderrEnabled(bool enabled);

  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

// Collects every line written while it lives. For tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogRecord> Records() const;
  std::vector<std::string> Lines() const;  // texts only
  // True when some line on the channel contains the fragment.
  bool Contains(std::string_view fragment) const;
  bool Contains(LogChannel channel, std::string_view fragment) const;
  size_t Count(std::string_view fragment) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogRecord> records_;
  int sinkId_ = 0;
};

}  // namespace engine
