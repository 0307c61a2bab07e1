/*
 * Checks the queue that carries work to the engine's main thread. Actions queued from a worker or
 * from the main thread wait until the engine steps, then run in order, together with those they
 * queue themselves. EnqueueAsync also returns an operation that ends with true or with an error.
 * The tests queue first, call Step, and only then look at the results.
 */
#include "framework/utilities/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "support/TestEngine.h"

using CorvellaGames::Kitsmith::Utilities::MainThreadDispatcher;

namespace {
struct DispatcherTest : ::testing::Test {
  sjtest::TestEngine engine;
};
}  // namespace

TEST_F(DispatcherTest, ActionsFromWorkersRunOnTheMainThreadInTheirOrder) {
  engine->Step();
  std::vector<int> ran;
  std::atomic<int> offMain{0};
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i)
      MainThreadDispatcher::Enqueue([&ran, &offMain, i] {
        if (!engine::MainThread::IsMainThread()) ++offMain;
        ran.push_back(i);
      });
  });
  // After the join all 100 actions are queued, so the empty vector shows that none ran on the
  // worker. The vector needs no lock, as only the step fills it.
  worker.join();
  EXPECT_TRUE(ran.empty());
  engine->Step();
  ASSERT_EQ(ran.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[i], i);
  EXPECT_EQ(offMain.load(), 0);
}

TEST_F(DispatcherTest, AnActionQueuedByAQueuedActionRunsInTheSameFrameAfterTheOthers) {
  std::string order;
  MainThreadDispatcher::Enqueue([&] {
    order += "a";
    // Queued while "a" runs, so it lands behind "b", which was already waiting; the same step
    // still drains it.
    MainThreadDispatcher::Enqueue([&] { order += "c"; });
  });
  MainThreadDispatcher::Enqueue([&] { order += "b"; });
  engine->Step();
  EXPECT_EQ(order, "abc");
  EXPECT_EQ(MainThreadDispatcher::PendingCount(), 0u);
}

TEST_F(DispatcherTest, EnqueueAsyncCompletesWithTrueOrWithTheErrorAndTheRestStillRuns) {
  bool after = false;
  auto good = MainThreadDispatcher::EnqueueAsync([] {});
  engine::LogCapture capture;
  // The exception ends up in the operation as its error text and does not leave Step, so the
  // actions behind it still run.
  auto bad = MainThreadDispatcher::EnqueueAsync([] { throw std::runtime_error("broken"); });
  // A null action gives a failed operation instead of throwing here.
  auto none = MainThreadDispatcher::EnqueueAsync(nullptr);
  MainThreadDispatcher::Enqueue([&] { after = true; });
  engine->Step();
  EXPECT_TRUE(good.IsDone());
  EXPECT_TRUE(good.Result());
  EXPECT_TRUE(bad.IsFailed());
  EXPECT_EQ(bad.Error(), "broken");
  EXPECT_TRUE(none.IsFailed());
  EXPECT_TRUE(after);
}

TEST_F(DispatcherTest, AQueuedRoutineStartsOnTheDispatcherAndStepsWithTheFrames) {
  int steps = 0;
  // The counter is passed as a parameter because a coroutine copies its parameters into its own
  // frame. A capture would live in the temporary lambda, which is gone by the time the routine
  // resumes.
  MainThreadDispatcher::Enqueue([](int* n) -> engine::Routine {
    ++*n;
    co_await engine::NextFrame{};
    ++*n;
  }(&steps));
  engine->Step();
  EXPECT_EQ(steps, 1);
  engine->Step();
  EXPECT_EQ(steps, 2);
}
