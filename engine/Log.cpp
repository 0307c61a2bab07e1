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
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  std::shared_ptr<const std::vector<SinkEntry>> sinks;
  {
    std::lock_guard lock(s.mutex);
    sinks = s.sinks;
  }
  if (sinks->empty()) return;
  LogRecord record{channel, std::string(text)};
  for (const auto& entry : *sinks) entry.sink(record);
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
  return Count(fragment) > 0;
}

bool LogCapture::Contains(LogChannel channel, std::string_view fragment) const {
  std::lock_guard lock(mutex_);
  for (const auto& r : records_)
    if (r.channel == channel && r.text.find(fragment) != std::string::npos) return true;
  return false;
}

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
