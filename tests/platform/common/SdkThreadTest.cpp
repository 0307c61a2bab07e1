#include "platform/common/SdkThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "engine/MainThread.h"
#include "engine/async/OutsideOperation.h"
#include "engine/time/Time.h"
#include "platform/facebook/FB.h"
#include "support/TestEngine.h"

namespace {

using platform::SdkThread;

// Posted work counts as an outside answer until it has run, so the clock cannot pass it by;
// a stop drops what has not started and a later post starts the thread again.
TEST(SdkThread, PostedWorkCountsUntilItRanAndStopDropsWhatHasNotStarted) {
  SdkThread thread("Test");
  std::atomic<bool> release{false};
  std::atomic<int> ran{0};
  thread.Post([&] {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ++ran;
  });
  thread.Post([&] { ++ran; });
  EXPECT_EQ(engine::OutsideOperation::InFlight(), 2);
  release = true;
  thread.WaitIdle();
  EXPECT_EQ(ran.load(), 2);
  EXPECT_EQ(engine::OutsideOperation::InFlight(), 0);

  release = false;
  thread.Post([&] {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ++ran;
  });
  thread.Post([&] { ran += 100; });                             // still queued when the stop comes
  while (thread.QueuedCount() != 1) std::this_thread::yield();  // the first one is running
  std::thread stopper([&] { thread.Stop(); });
  // The stop drops the queued item before it waits for the running one.
  while (thread.QueuedCount() != 0) std::this_thread::yield();
  release = true;
  stopper.join();
  EXPECT_EQ(ran.load(), 3);
  EXPECT_EQ(engine::OutsideOperation::InFlight(), 0);

  thread.Post([&] { ++ran; });
  thread.WaitIdle();
  EXPECT_EQ(ran.load(), 4);
}

// A delay in game time makes the answer frame-exact; 0 answers on the next frame. A delayed
// answer still waiting when the engine shuts down is dropped.
TEST(SdkThread, DelayedAnswersLandOnTheFrameTheirGameTimeDelayEnds) {
  SdkThread thread("Test");
  std::optional<uint64_t> now, later;
  std::atomic<bool> dropped{true};
  {
    sjtest::TestEngine engine;
    engine->Step();  // frame 1
    thread.PostAfter(0,
                     [&] { engine::MainThread::Post([&] { now = engine::Time::FrameCount(); }); });
    thread.PostAfter(
        0.5, [&] { engine::MainThread::Post([&] { later = engine::Time::FrameCount(); }); });
    for (int i = 0; i < 40; ++i) engine->Step();
    // The next frame (a frame waits a frame's real time for the answer; a thread starved for
    // longer than that, on a loaded machine, answers one frame later).
    ASSERT_TRUE(now && later);
    EXPECT_GE(*now, 2u);
    EXPECT_LE(*now, 3u);
    // Counted from frame 2, 30 frames of 1/60 s: due in frame 32, delivered in frame 33, and
    // never earlier however fast the frames run.
    EXPECT_GE(*later, 33u);
    EXPECT_LE(*later, 34u);

    thread.PostAfter(1.0, [&] { dropped = false; });
    engine->Step();
  }
  sjtest::TestEngine next;
  next->RunFrames(90);
  thread.WaitIdle();
  EXPECT_TRUE(dropped);
  EXPECT_EQ(engine::OutsideOperation::InFlight(), 0);
}

// The engine's shutdown stops every stand-in's thread: nothing of theirs runs after it.
TEST(SdkThread, TheEngineShutdownStopsTheStandInsThreads) {
  platform::facebook::FB::Reset();
  std::atomic<bool> called{false};
  {
    sjtest::TestEngine engine;
    auto settings = platform::facebook::FB::Settings();
    settings.answerDelaySeconds = 0.25;
    platform::facebook::FB::SetSettings(settings);
    platform::facebook::FB::Init([&] { called = true; });
    engine->RunFrames(5);
    EXPECT_FALSE(called);  // a quarter of a second of game has not passed
  }
  sjtest::TestEngine next;
  next->RunFrames(60);
  EXPECT_FALSE(called) << "an answer of the last engine reached the next one";
  platform::facebook::FB::Reset();
}

}  // namespace
