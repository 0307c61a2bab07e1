/*
 * Captures what loggers write and checks text, channel, level filtering and the choice of logger.
 * LogManager hands out one logger per name and keeps it for the process, so tests that depend on a
 * level use names of their own. A message passes both the logger's own level and the global one
 * before it reaches a channel. The extension helpers pick the logger from the type or scene object
 * name and then write in the same way.
 */
#include "framework/logging/Logger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "framework/logging/LogExtensions.h"
#include "framework/logging/LogManager.h"
#include "support/TestEngine.h"

using namespace CorvellaGames::Utilities;
using engine::LogCapture;
using engine::LogChannel;

namespace {

// Built from the identifier at the time of the call, so the expectations do not depend on a fixed
// application id.
std::string Suffix() {
  return "\n[" + Logger::ApplicationIdentifier() + "]";
}

// Keeps the global level of one test from leaking into the next.
struct GlobalLevelGuard {
  // Runs on every way out of a test, also after a failed ASSERT, because the global level is
  // shared by all loggers.
  ~GlobalLevelGuard() { LogManager::SetGlobalLevel(LogLevel::Debug); }
};

// Polymorphic, so typeid through a null pointer to it would throw; logging null must stop before
// looking up the type name.
struct Foo {
  virtual ~Foo() = default;
};

}  // namespace

namespace some::deep::ns {
// Nested deep to show that only the last part of the type name becomes the logger name.
struct Widget {};
}  // namespace some::deep::ns

TEST(Logger, WritesTheNameTheMessageAndTheApplicationIdOnTheChannelOfItsLevel) {
  LogCapture capture;
  Logger& log = LogManager::GetLogger("AdIdUtility");
  log.Info("m");
  log.Fatal("m");
  log.InfoFormat("{0} and {1}", "a", 2);
  log.Warn("w");
  log.Error("e");
  log.Debug("d");
  auto records = capture.Records();
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[0].channel, LogChannel::Plain);
  EXPECT_EQ(records[0].text, "AdIdUtility: m" + Suffix());
  EXPECT_EQ(records[1].channel, LogChannel::Error);
  // Fatal shares the Error channel, and the [!] mark is what tells the two apart.
  EXPECT_EQ(records[1].text, "AdIdUtility: [!] m" + Suffix());
  EXPECT_EQ(records[2].channel, LogChannel::Plain);
  // The formatting variant ends with one extra space, which the plain call does not write.
  EXPECT_EQ(records[2].text, "AdIdUtility: a and 2" + Suffix() + " ");
  EXPECT_EQ(records[3].channel, LogChannel::Warning);
  EXPECT_EQ(records[4].channel, LogChannel::Error);
  // Debug and Info share the Plain channel and carry no mark of their level.
  EXPECT_EQ(records[5].channel, LogChannel::Plain);
  EXPECT_EQ(records[5].text, "AdIdUtility: d" + Suffix());
}

TEST(Logger, WritesAnExceptionAfterItsLineOnTheExceptionChannel) {
  LogCapture capture;
  LogManager::GetLogger("ExceptionTest").Warn("careful", std::runtime_error("boom"));
  auto records = capture.Records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].channel, LogChannel::Warning);
  EXPECT_EQ(records[0].text, "ExceptionTest: careful" + Suffix());
  EXPECT_EQ(records[1].channel, LogChannel::Exception);
  // Searches for the message only, as the rest of the exception text is not fixed here.
  EXPECT_NE(records[1].text.find("boom"), std::string::npos);
}

TEST(LogManager, GivesOneLoggerPerNameAndKeepsTheFirstLevelFunction) {
  Logger& a = LogManager::GetLogger("SameName", [] { return LogLevel::Error; });
  // The name exists already, so this level function is ignored and the level stays Error.
  Logger& b = LogManager::GetLogger("SameName", [] { return LogLevel::Debug; });
  EXPECT_EQ(&a, &b);
  EXPECT_EQ(b.Level(), LogLevel::Error);
}

TEST(LogManager, ThreadsAskingForTheSameNamesAtOnceShareOneLoggerPerName) {
  // Eight threads ask for the same fresh names in different orders while writing through them;
  // each name must yield one logger (one address, its own name) to every thread.
  constexpr int kThreads = 8, kNames = 64;
  // Each thread writes only its own row, and the rows are read after the joins, so the table needs
  // no lock.
  std::vector<std::vector<Logger*>> seen(kThreads, std::vector<Logger*>(kNames));
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // The threads wait for one another here, so that the first lookups really overlap.
      ready.fetch_add(1);
      while (ready.load() < kThreads) std::this_thread::yield();
      for (int i = 0; i < kNames; ++i) {
        // Even threads count up and odd ones down: thread 0 starts with name 0 and thread 1 with
        // name 63, so new names are added from both ends at once.
        int n = (t % 2 == 0) ? i : kNames - 1 - i;
        Logger& log = LogManager::GetLogger("RegistryThreads" + std::to_string(n));
        log.IsDebugEnabled();
        seen[t][n] = &log;
      }
    });
  for (auto& th : threads) th.join();
  for (int n = 0; n < kNames; ++n) {
    Logger& expected = LogManager::GetLogger("RegistryThreads" + std::to_string(n));
    EXPECT_EQ(expected.Name(), "RegistryThreads" + std::to_string(n));
    // A logger created twice would show up as a differing address for some thread.
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(seen[t][n], &expected) << t << "/" << n;
  }
}

TEST(LogManager, ConfiguredLoggerKeepsItsLevelWhileOthersWriteDebug) {
  // A level may be given by name or by number; 4 is read as Fatal.
  auto config = LoggerConfig::Parse(R"({"Loggers": {"CfgTunara": "Warn", "CfgFatal": 4}})");
  ASSERT_TRUE(config.has_value());
  LogManager::ApplyConfig(*config);
  LogCapture capture;
  Logger& tunara = LogManager::GetLogger("CfgTunara");
  tunara.Debug("no");
  tunara.Info("no");
  tunara.Warn("yes-warn");
  tunara.Error("yes-error");
  LogManager::GetLogger("CfgOther").Debug("yes-debug");
  // Count looks for the text inside records, so the other messages of this test should not contain
  // "no".
  EXPECT_EQ(capture.Count("no"), 0u);
  EXPECT_TRUE(capture.Contains("yes-warn"));
  EXPECT_TRUE(capture.Contains("yes-error"));
  EXPECT_TRUE(capture.Contains("yes-debug"));
  EXPECT_EQ(LogManager::GetLogger("CfgFatal").Level(), LogLevel::Fatal);
}

TEST(LogManager, GlobalLevelSilencesOrThinsEveryLogger) {
  // Declared first, so the level is restored even if a later check leaves the test.
  GlobalLevelGuard guard;
  auto config = LoggerConfig::Parse(R"({"Loggers": {"GlobalFatalOnly": "Fatal"}})");
  LogManager::ApplyConfig(*config);
  LogCapture capture;
  Logger& plain = LogManager::GetLogger("GlobalPlain");
  Logger& fatalOnly = LogManager::GetLogger("GlobalFatalOnly");

  // Off silences even Fatal, the highest level used here.
  LogManager::SetGlobalLevel(LogLevel::Off);
  plain.Fatal("off-fatal");
  EXPECT_FALSE(plain.IsFatalEnabled());

  LogManager::SetGlobalLevel(LogLevel::Error);
  plain.Warn("error-warn");
  plain.Error("error-error");
  plain.Fatal("error-fatal");
  // The stricter of the two levels wins: the global level lets Error through, but this logger's
  // own Fatal level stops it.
  fatalOnly.Error("fixed-error");
  fatalOnly.Fatal("fixed-fatal");
  EXPECT_FALSE(capture.Contains("off-fatal"));
  EXPECT_FALSE(capture.Contains("error-warn"));
  EXPECT_TRUE(capture.Contains("error-error"));
  EXPECT_TRUE(capture.Contains("error-fatal"));
  EXPECT_FALSE(capture.Contains("fixed-error"));
  EXPECT_TRUE(capture.Contains("fixed-fatal"));
}

TEST(LogManager, FormatArgumentsAreNotFormattedWhenTheLevelIsDisabled) {
  GlobalLevelGuard guard;
  LogManager::SetGlobalLevel(LogLevel::Warn);
  LogCapture capture;
  LogManager::GetLogger("Lazy").InfoFormat("{0}", 42);
  EXPECT_TRUE(capture.Records().empty());
  // The lookup gives an empty optional for a disabled level, so callers can skip preparing
  // arguments altogether. With the global level at Warn, Info is empty and Warn has a value.
  auto method = LogManager::Info(LogManager::GetLogger("Lazy"));
  EXPECT_FALSE(method.has_value());
  auto warn = LogManager::Warn(LogManager::GetLogger("Lazy"));
  ASSERT_TRUE(warn.has_value());
  warn->CallFormat("{0}-{1}", "x", 1);
  EXPECT_TRUE(capture.Contains(LogChannel::Warning, "Lazy: x-1"));
}

TEST(LoggerConfig, SkipsUnknownLevelsAndRefusesTextThatIsNotAnObject) {
  LogCapture capture;
  EXPECT_FALSE(LoggerConfig::Parse("not json").has_value());
  EXPECT_FALSE(LoggerConfig::Parse("[1,2]").has_value());
  // "Loud" is no level and 9 is out of range, so both entries are dropped without failing the
  // parse. "info" is accepted in lower case, which leaves only C.
  auto config = LoggerConfig::Parse(R"({"Loggers": {"A": "Loud", "B": 9, "C": "info"}})");
  ASSERT_TRUE(config.has_value());
  ASSERT_EQ(config->Loggers.size(), 1u);
  EXPECT_EQ(config->Loggers[0].first, "C");
  EXPECT_EQ(config->Loggers[0].second, LogLevel::Info);
}

TEST(LoggerConfig, ShippedAssetParses) {
  // Reads the asset itself instead of a literal, so a broken shipped configuration fails here.
  auto config = LoggerConfig::Load();
  EXPECT_TRUE(config.has_value());
}

TEST(LogExtensions, WriteThroughTheLoggerOfTheDynamicTypeNameAndSkipNull) {
  LogCapture capture;
  some::deep::ns::Widget widget;
  Extensions::Debug(widget, "hello");
  const Foo* none = nullptr;
  Extensions::Debug(none, "never");
  // An exception given alone becomes the message text of an Error line.
  Extensions::Error(widget, std::runtime_error("as text"));
  EXPECT_TRUE(capture.Contains(LogChannel::Plain, "Widget: hello"));
  EXPECT_TRUE(capture.Contains(LogChannel::Error, "Widget: as text"));
  EXPECT_FALSE(capture.Contains("never"));
}

TEST(LogExtensions, LogWritesFatalWithTheExceptionAndNothingForNull) {
  LogCapture capture;
  std::runtime_error error("bad");
  Extensions::Log(&error, "failed");
  // The cast gives the null a pointer type; a bare nullptr would not say which type is meant.
  Extensions::Log(static_cast<const std::exception*>(nullptr), "never");
  auto records = capture.Records();
  // One call gives two records, the Fatal line and then the exception, so a count of two also
  // proves that the null call wrote nothing.
  ASSERT_EQ(records.size(), 2u);
  // The logger name comes from the exception's type, without its namespace.
  EXPECT_EQ(records[0].text, "runtime_error: [!] failed" + Suffix());
  EXPECT_EQ(records[1].channel, LogChannel::Exception);
}

TEST(LogExtensions, SceneObjectsLogThroughTheLoggerOfTheirObjectName) {
  sjtest::TestEngine engine;
  auto* object = engine::GameObject::Create("Global Events Manager");
  struct Probe : engine::Component {};
  auto* probe = object->AddComponent<Probe>();
  LogCapture capture;
  // A component logs under the name of the object that holds it, spaces included, and not under
  // its type name Probe. It is passed as a pointer here and the object by reference below; both
  // reach the same logger name.
  Extensions::Info(probe, "from the component");
  Extensions::Warn(*object, "from the object");
  const Probe* none = nullptr;
  Extensions::Info(none, "never");
  EXPECT_TRUE(capture.Contains(LogChannel::Plain, "Global Events Manager: from the component"));
  EXPECT_TRUE(capture.Contains(LogChannel::Warning, "Global Events Manager: from the object"));
  EXPECT_FALSE(capture.Contains("never"));
}
