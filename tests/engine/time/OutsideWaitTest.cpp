// The deterministic clock and outside answers: frames wait for real time while something
// outside is in flight, and run as fast as they can otherwise.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/async/OutsideOperation.h"
#include "engine/time/Clock.h"
#include "support/TestEngine.h"

namespace {

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(OutsideWait, WhileAnOperationIsInFlightGameTimeNeverOutrunsRealTime) {
  // Measured from before the engine exists: its clock's real-time allowance starts with it.
  auto start = std::chrono::steady_clock::now();
  sjtest::TestEngine engine;
  {
    auto op = engine::OutsideOperation::Begin("test answer");
    engine->RunSeconds(0.5);
    EXPECT_GE(SecondsSince(start) + 1e-3, engine->GetClock().RealtimeSinceStartup());
  }
  // Nothing in flight: ten seconds of game go by at once.
  auto idle = std::chrono::steady_clock::now();
  engine->RunSeconds(10);
  EXPECT_NEAR(engine->GetClock().RealtimeSinceStartup(), 10.5, 1e-6);
  EXPECT_LT(SecondsSince(idle), 5.0);
}

TEST(OutsideWait, AFrameWaitingForAnAnswerGoesOnAsSoonAsItArrives) {
  engine::Clock clock(true, 10.0);  // a frame would wait ten real seconds
  clock.BeginFrame();
  auto op = std::make_unique<engine::OutsideOperation>(engine::OutsideOperation::Begin("answer"));
  std::thread answer([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    op->Finish();
  });
  auto start = std::chrono::steady_clock::now();
  clock.BeginFrame();
  answer.join();
  EXPECT_LT(SecondsSince(start), 5.0);
  EXPECT_GE(SecondsSince(start), 0.04);
  EXPECT_DOUBLE_EQ(clock.RealtimeSinceStartup(), 20.0);
  EXPECT_EQ(engine::OutsideOperation::InFlight(), 0);
}

}  // namespace
