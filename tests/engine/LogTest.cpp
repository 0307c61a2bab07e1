/*
 * Checks the log and the main-thread helper. LogCapture collects the records written while it is
 * alive, which lets the tests see what was logged and on which channel, including the errors that
 * MainThread reports. The main-thread binding, the queue of posted work and the violation count
 * are shared by the whole process, so a test that changes them has to put them back. Worker
 * threads are joined before their effects are checked.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/Log.h"
#include "engine/MainThread.h"

namespace {

TEST(Log, CaptureSeesEveryLineWithItsChannel) {
  engine::LogCapture capture;
  engine::Log::Plain("one");
  engine::Log::Warning("two");
  engine::Log::Error("three");
  auto records = capture.Records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1].channel, engine::LogChannel::Warning);
  EXPECT_TRUE(capture.Contains(engine::LogChannel::Error, "three"));
  EXPECT_FALSE(capture.Contains(engine::LogChannel::Plain, "three"));
}

TEST(Log, EscapeKeepsTextAndEscapesControlsAndBytesThatAreNotUtf8) {
  using namespace std::string_view_literals;
  // Pairs of raw and escaped text. Quotes and backslashes pass through unchanged, so the result is
  // for reading and cannot be turned back unambiguously. The sv suffix on the nul case keeps the
  // text after the zero byte, where a plain literal would end.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"plain text, \"quoted\" \\ kept", "plain text, \"quoted\" \\ kept"},
      {"Türkçe 日本語 😀", "Türkçe 日本語 😀"},
      {"line\nbreak\r\ttab", "line\\nbreak\\r\\ttab"},
      {"nul\0esc\x1b[31mdel\x7f"sv, "nul\\x00esc\\x1b[31mdel\\x7f"},
      {"\xff\xfe bad", "\\xff\\xfe bad"},
      {"cut \xe6\x97", "cut \\xe6\\x97"},    // a sequence cut short
      {"over\xc0\xafl", "over\\xc0\\xafl"},  // an overlong form of '/'
      {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
      {"c1 \xc2\x9b", "c1 \\xc2\\x9b"},  // the 8-bit escape introducer
  };
  for (const auto& [raw, escaped] : cases) EXPECT_EQ(engine::Log::Escape(raw), escaped) << raw;
}

TEST(MainThread, WorkPostedFromAnotherThreadRunsInOrderOnRunPending) {
  std::vector<int> order;
  std::thread worker([&] {
    // The index is copied because the work runs long after the loop has ended; order can be a
    // reference since it outlives RunPending.
    for (int i = 0; i < 3; ++i) engine::MainThread::Post([&order, i] { order.push_back(i); });
  });
  worker.join();
  EXPECT_TRUE(order.empty());
  // The return value is the number of items run.
  EXPECT_EQ(engine::MainThread::RunPending(), 3u);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(MainThread, ThrowingWorkIsLoggedAndTheRestStillRuns) {
  engine::LogCapture capture;
  bool ran = false;
  // RunPending has to catch this itself: an exception passing through it would end the test and
  // lose the second item.
  engine::MainThread::Post([] { throw std::runtime_error("boom"); });
  engine::MainThread::Post([&] { ran = true; });
  engine::MainThread::RunPending();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(capture.Contains(engine::LogChannel::Exception, "boom"));
}

TEST(MainThread, CheckPassesOnTheMainThreadAndCountsAndLogsEachCallOffIt) {
  engine::LogCapture capture;
  EXPECT_TRUE(SJ_MAIN_THREAD_ONLY("Here::OnMain"));
  EXPECT_EQ(engine::MainThread::ViolationCount(), 0u);
  // Starts as true, so the false seen later can only come from the check on the worker.
  bool onWorker = true;
  std::thread worker([&] {
    onWorker = SJ_MAIN_THREAD_ONLY("Here::OffMain");
    SJ_MAIN_THREAD_ONLY("Here::OffMain");
  });
  worker.join();
  EXPECT_FALSE(onWorker);
  // Two calls under the same name count and log twice; repeats are not merged.
  EXPECT_EQ(engine::MainThread::ViolationCount(), 2u);
  EXPECT_EQ(capture.Count("Here::OffMain was called off the main thread"), 2u);
  EXPECT_TRUE(capture.Contains(engine::LogChannel::Exception, "Here::OffMain"));
  EXPECT_FALSE(capture.Contains("Here::OnMain"));
  // Cleared here: the test binaries fail any test that ends with a violation counted.
  engine::MainThread::ResetViolations();
}

TEST(MainThread, BindingAnotherThreadMovesTheCheckThere) {
  std::thread worker([] {
    engine::MainThread::BindToCurrentThread();
    EXPECT_TRUE(engine::MainThread::IsMainThread());
  });
  worker.join();
  // The binding stays with the worker even after it has ended, so no running thread is the main
  // one until the next line binds this thread again. Without that, later tests would fail their
  // thread checks.
  EXPECT_FALSE(engine::MainThread::IsMainThread());
  engine::MainThread::BindToCurrentThread();
  EXPECT_TRUE(engine::MainThread::IsMainThread());
}

}  // namespace
