#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/async/OutsideOperation.h"
#include "engine/async/WorkerPool.h"
#include "support/TestEngine.h"

namespace {

// A task the game waits for counts as outside work until its result is in; the engine's
// shutdown runs what is queued and joins the workers, and the pool serves the next engine.
TEST(WorkerPoolShutdown, TasksCountUntilDoneAndShutdownFinishesTheQueueThenJoins) {
  std::atomic<int> ran{0};
  std::atomic<bool> release{false};
  {
    sjtest::TestEngine engine;
    engine::Task<int> task = engine::WorkerPool::Run([&] {
      while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return ++ran;
    });
    for (int i = 0; i < 8; ++i) engine::WorkerPool::Enqueue([&] { ++ran; });
    EXPECT_GE(engine::OutsideOperation::InFlight(), 1);
    release = true;
    engine->Shutdown();
    EXPECT_EQ(ran.load(), 9);  // nothing queued was lost
    EXPECT_EQ(engine::OutsideOperation::InFlight(), 0);
  }
  sjtest::TestEngine next;
  engine::Task<int> again = engine::WorkerPool::Run([] { return 42; });
  for (int i = 0; i < 100 && !again.IsDone(); ++i) next->Step();
  ASSERT_TRUE(again.IsDone());
  EXPECT_EQ(again.Result(), 42);
}

}  // namespace
