/*
 * Runs coroutines on a test engine with virtual time and checks in which frame, and at which point
 * of it, they resume. Starting a routine runs its body at once up to the first co_await; from then
 * on the frame loop resumes it after Update or at the end of the frame. A routine ends by
 * returning, by throwing, through its handle, or with the component that hosts it. The expected
 * counts therefore include the part that runs inside the start call, before any frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "support/TestEngine.h"

namespace {

using engine::Routine;

// Gives routines an owner, so that disabling or destroying it can end them.
struct Host : engine::Component {};

// The parameters are copied into the coroutine frame, but the counter behind the pointer is the
// caller's and must still exist when the wait ends.
Routine WaitScaled(float s, uint64_t* wokeAt) {
  co_await engine::WaitForSeconds{s};
  *wokeAt = engine::Time::FrameCount();
}

Routine WaitReal(float s, uint64_t* wokeAt) {
  co_await engine::WaitForSecondsRealtime{s};
  *wokeAt = engine::Time::FrameCount();
}

TEST(Routine, ScaledWaitsFollowTimeScaleAndRealWaitsDoNot) {
  sjtest::TestEngine e;  // 60 frames per second of virtual time
  uint64_t scaled = 0, real = 0, frozen = 0;
  e->Step();
  engine::Routines::Start(WaitScaled(1.f, &scaled));
  engine::Routines::Start(WaitReal(1.f, &real));
  e->RunFrames(60);
  // Started in frame 1, a wait of one second at 60 frames per second ends in frame 1 + 60 = 61.
  EXPECT_EQ(scaled, 61u);
  EXPECT_EQ(real, 61u);

  engine::Time::SetTimeScale(0.5f);
  scaled = real = 0;
  engine::Routines::Start(WaitScaled(1.f, &scaled));
  engine::Routines::Start(WaitReal(1.f, &real));
  e->RunFrames(60);
  EXPECT_EQ(real, 121u);
  EXPECT_EQ(scaled, 0u);
  e->RunFrames(60);
  // At half speed one game second takes 120 frames, so the wait begun in frame 61 ends in frame
  // 181, while the real one ended in 121.
  EXPECT_EQ(scaled, 181u);

  engine::Time::SetTimeScale(0.f);
  real = 0;
  engine::Routines::Start(WaitScaled(0.1f, &frozen));
  engine::Routines::Start(WaitReal(0.5f, &real));
  e->RunSeconds(10);
  EXPECT_EQ(frozen, 0u);  // game time stands still
  EXPECT_NE(real, 0u);
}

TEST(Routine, EveryWaitLastsAtLeastOneFrameAndNextFrameResumesAfterUpdate) {
  sjtest::TestEngine e;
  std::vector<std::string> log;
  struct Logger : engine::Component {
    std::vector<std::string>* log;
    void Update() override { log->push_back("update"); }
    void LateUpdate() override { log->push_back("late"); }
  };
  auto* go = engine::GameObject::Create("G");
  go->AddComponent<Logger>()->log = &log;
  // The log is a parameter because parameters are copied into the coroutine frame, whereas
  // captures would stay in the lambda object.
  auto body = [](std::vector<std::string>* log) -> Routine {
    log->push_back("started");
    co_await engine::WaitForSeconds{0.f};
    log->push_back("after zero");
    co_await engine::EndOfFrame{};
    log->push_back("end of frame");
    co_await engine::NextFrame{};
    log->push_back("next frame");
  };
  engine::Routines::Start(body(&log));
  e->RunFrames(2);
  // "started" comes from Start itself. Frame 1 then gives update, after zero, late and end of
  // frame; the NextFrame awaited at its end resumes in frame 2, between update and late.
  EXPECT_EQ(log, (std::vector<std::string>{"started", "update", "after zero", "late",
                                           "end of frame", "update", "next frame", "late"}));
}

TEST(Routine, StoppingByHandleAndByDisablingTheHostEndsItAndStoppingAgainDoesNothing) {
  sjtest::TestEngine e;
  auto* host = engine::GameObject::Create("H")->AddComponent<Host>();
  int ticks = 0;
  auto ticker = [](int* t) -> Routine {
    for (;;) {
      ++*t;
      co_await engine::NextFrame{};
    }
  };
  engine::RoutineHandle a = host->StartRoutine(ticker(&ticks));
  engine::RoutineHandle b = host->StartRoutine(ticker(&ticks));
  e->Step();
  // Each ticker counts once when started and once in this frame: 2 + 2 = 4. With one stopped, the
  // next frame adds only 1.
  EXPECT_EQ(ticks, 4);
  a.Stop();
  EXPECT_FALSE(a.IsRunning());
  e->Step();
  EXPECT_EQ(ticks, 5);
  host->SetEnabled(false);
  EXPECT_FALSE(b.IsRunning());
  e->RunFrames(3);
  EXPECT_EQ(ticks, 5);
  a.Stop();  // finished long ago: nothing happens
  b.Stop();
  host->SetEnabled(true);
  // Enabling the host again does not revive its old routines. An empty Routine has no body to run,
  // so its handle is not running from the start.
  EXPECT_FALSE(host->GetGameObject()->GetComponent<Host>()->StartRoutine(Routine()).IsRunning());
}

TEST(Routine, AwaitingAnotherRoutineAConditionAndATask) {
  sjtest::TestEngine e;
  bool flag = false;
  std::vector<std::string> log;
  auto inner = [](std::vector<std::string>* log) -> Routine {
    co_await engine::WaitForSeconds{0.5f};
    log->push_back("inner done");
  };
  engine::TaskSource<int> source;
  // The captures live in the lambda object, so outer has to outlive the routine it makes; the task
  // is passed by value and kept in the coroutine frame.
  auto outer = [&](engine::Task<int> task) -> Routine {
    co_await inner(&log);
    log.push_back("after inner");
    co_await engine::WaitUntil{[&] { return flag; }};
    log.push_back("flag set");
    int v = co_await task;
    log.push_back("task " + std::to_string(v));
  };
  engine::RoutineHandle h = engine::Routines::Start(outer(source.GetTask()));
  e->RunSeconds(1);
  // The inner wait ends after half a second and the parent goes on from there, then stays at the
  // condition because flag is still false.
  EXPECT_EQ(log, (std::vector<std::string>{"inner done", "after inner"}));
  flag = true;
  e->Step();
  EXPECT_EQ(log.back(), "flag set");
  // Setting the result does not resume the routine by itself; the next Step does.
  source.SetResult(7);
  e->Step();
  EXPECT_EQ(log.back(), "task 7");
  EXPECT_FALSE(h.IsRunning());
}

TEST(Routine, StoppingAParentStopsTheChildItAwaitsAndARoutineMayStopItself) {
  sjtest::TestEngine e;
  int childTicks = 0;
  auto child = [](int* t) -> Routine {
    for (;;) {
      ++*t;
      co_await engine::NextFrame{};
    }
  };
  auto parent = [&]() -> Routine { co_await child(&childTicks); };
  auto* host = engine::GameObject::Create("H")->AddComponent<Host>();
  engine::RoutineHandle p = host->StartRoutine(parent());
  e->Step();
  // One tick from the start call and one from this frame. The frame in which the host is destroyed
  // still adds a third, because the destruction waits for the end of the frame.
  EXPECT_EQ(childTicks, 2);
  engine::GameObject::Destroy(host->GetGameObject());
  e->Step();  // the host goes at the end of this frame, its routines with it
  EXPECT_FALSE(p.IsRunning());
  // A count of zero covers the child as well, for which the test has no handle.
  EXPECT_EQ(engine::Engine::Current()->Routines().RunningCount(), 0u);
  e->Step();
  EXPECT_EQ(childTicks, 3);

  engine::RoutineHandle self;
  int after = 0;
  // The body must not use self before its first co_await: Start runs that part before it returns,
  // when self has not been assigned yet.
  auto selfStopping = [&]() -> Routine {
    co_await engine::NextFrame{};
    self.Stop();
    ++after;  // runs to the next suspension, then ends
    co_await engine::NextFrame{};
    ++after;
  };
  self = engine::Routines::Start(selfStopping());
  e->RunFrames(3);
  EXPECT_EQ(after, 1);
  EXPECT_FALSE(self.IsRunning());
}

TEST(Routine, DelayedAndRepeatingCallsRunOnTime) {
  sjtest::TestEngine e;
  int once = 0, repeated = 0;
  engine::Routines::Invoke([&] { ++once; }, 1.f);
  engine::RoutineHandle r = engine::Routines::InvokeRepeating([&] { ++repeated; }, 0.5f, 1.f);
  // The extra 0.05 s keeps the check away from frame rounding, between the calls due at 2.5 and
  // 3.5 s.
  e->RunSeconds(3.05);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeated, 3);  // at 0.5, 1.5 and 2.5 s
  r.Stop();
  e->RunSeconds(2);
  EXPECT_EQ(repeated, 3);
}

TEST(Routine, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
  sjtest::TestEngine e;
  engine::LogCapture capture;
  // Throwing after a co_await makes the exception arise while the frame loop resumes the routine,
  // not inside Start.
  auto bad = []() -> Routine {
    co_await engine::NextFrame{};
    throw std::runtime_error("broken step");
  };
  engine::RoutineHandle h = engine::Routines::Start(bad());
  e->RunFrames(2);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(capture.Contains(engine::LogChannel::Exception, "broken step"));
}

}  // namespace
