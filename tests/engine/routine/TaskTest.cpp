/*
 * Checks that work done on other threads, or completed by hand through a TaskSource, reaches its
 * continuations only when the engine steps a frame. Waiting for the workers first separates
 * finished work from delivered results. A delayed object destruction is tested on the same frame
 * loop.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/MainThread.h"
#include "engine/async/WorkerPool.h"
#include "engine/core/GameObject.h"
#include "support/TestEngine.h"

namespace {

TEST(Task, WorkerResultsAndFailuresComeBackOnTheMainThreadInTheFrameLoop) {
  sjtest::TestEngine e;
  auto mainId = std::this_thread::get_id();
  int value = 0;
  std::string error;
  bool onMain = false;
  engine::WorkerPool::Run([mainId] {
    EXPECT_NE(std::this_thread::get_id(), mainId);
    return 41 + 1;
  }).Then([&](const engine::Task<int>& t) {
    onMain = std::this_thread::get_id() == mainId;
    value = t.Result();
  });
  // The return type must be written out: a lambda that only throws would deduce void, and the
  // continuation expects a Task<int>.
  engine::WorkerPool::Run([]() -> int {
    throw std::runtime_error("disk gone");
  }).Then([&](const engine::Task<int>& t) { error = t.Error(); });
  engine::WorkerPool::WaitIdle();
  EXPECT_EQ(value, 0);  // nothing runs outside the frame loop
  e->Step();
  EXPECT_EQ(value, 42);
  EXPECT_TRUE(onMain);
  EXPECT_EQ(error, "disk gone");
}

TEST(Task, ASourceCompletesOnceAndLateContinuationsStillRun) {
  sjtest::TestEngine e;
  engine::TaskSource<std::string> source;
  EXPECT_TRUE(source.SetResult("first"));
  // The first completion wins; the later error is turned down and the result stays "first".
  EXPECT_FALSE(source.SetError("second"));
  std::string seen;
  // Even on a finished task the continuation is queued for the next frame and not called inside
  // Then.
  source.GetTask().Then([&](const auto& t) { seen = t.Result(); });
  EXPECT_TRUE(seen.empty());
  e->Step();
  EXPECT_EQ(seen, "first");
  EXPECT_EQ(source.GetTask().Status(), engine::TaskStatus::Done);
}

TEST(Destroy, ADelayedDestroyWaitsScaledSeconds) {
  sjtest::TestEngine e;
  // The handle turns false once the object is gone, where a raw pointer would dangle.
  engine::Handle<engine::GameObject> h(engine::GameObject::Create("Temp"));
  engine::GameObject::Destroy(h.Get(), 1.f);
  e->RunSeconds(0.9);
  EXPECT_TRUE(h);
  e->RunSeconds(0.2);
  EXPECT_FALSE(h);
}

}  // namespace
