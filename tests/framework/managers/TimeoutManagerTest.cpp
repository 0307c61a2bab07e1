/*
 * Checks named timeouts that run on the engine's clock. A context begins with CreateContext and a
 * length, or with its first listener and the ten-second default, and calls its listeners once the
 * test has run enough seconds. It then stays timed out until it is reset, and a listener that
 * comes late is called at once. Callbacks append to a string, so one comparison shows both their
 * order and their number.
 */
#include "framework/managers/TimeoutManager.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TestEngine.h"

using CorvellaGames::Kitsmith::Managers::TimeoutManager;
using CorvellaGames::Kitsmith::Utilities::Callback;

namespace {

struct TimeoutTest : ::testing::Test {
  sjtest::TestEngine engine;
  TimeoutManager& timeouts() { return *TimeoutManager::Instance(); }
};

// Gives callbacks an identity: two Bind calls on the same object and method compare equal, which
// the duplicate and stop cases depend on.
struct Listener {
  std::string* log;
  std::string tag;
  void Fire() { *log += tag; }
};

}  // namespace

TEST_F(TimeoutTest, ANewContextWaitsTenSecondsAndCallsLaterListenersWithTheFirstInOrder) {
  std::string fired;
  timeouts().StartListeningForTimeout("ctx", [&] { fired += "a"; });
  engine->RunSeconds(4);
  timeouts().StartListeningForTimeout("ctx", [&] { fired += "b"; });
  // 4 + 5.9 = 9.9 s, just short of ten. The 0.2 s below crosses it, which also shows that the
  // second listener did not restart the wait.
  engine->RunSeconds(5.9);
  EXPECT_EQ(fired, "");
  EXPECT_FALSE(timeouts().HasTimedOut("ctx"));
  engine->RunSeconds(0.2);
  EXPECT_EQ(fired, "ab");
  EXPECT_TRUE(timeouts().HasTimedOut("ctx"));
  timeouts().StartListeningForTimeout("ctx", [&] { fired += "c"; });  // fired: at once
  EXPECT_EQ(fired, "abc");
}

TEST_F(TimeoutTest, TheSameCallbackIsKeptOnceAndAStoppedOneIsNeverCalled) {
  std::string fired;
  Listener a{&fired, "a"}, b{&fired, "b"};
  timeouts().CreateContext("c", 1);
  timeouts().StartListeningForTimeout("c", Callback<>::Bind(&a, &Listener::Fire));
  timeouts().StartListeningForTimeout("c", Callback<>::Bind(&a, &Listener::Fire));
  timeouts().StartListeningForTimeout("c", Callback<>::Bind(&b, &Listener::Fire));
  timeouts().StopListeningForTimeout("c", Callback<>::Bind(&b, &Listener::Fire));
  timeouts().StopListeningForTimeout("c", Callback<>::Bind(&b, &Listener::Fire));
  // Stopping twice, or in a context that does not exist, does nothing and leaves the other
  // listener in place.
  timeouts().StopListeningForTimeout("unknown", Callback<>::Bind(&a, &Listener::Fire));
  engine->RunSeconds(1.1);
  EXPECT_EQ(fired, "a");
}

TEST_F(TimeoutTest, ResetAloneWaitsForATimerAndCreatingAgainAddsOne) {
  std::string fired;
  timeouts().CreateContext("c", 1);
  engine->RunSeconds(1.1);
  timeouts().ResetTimeout("c");
  // The reset cleared the timed-out state, so this listener is kept waiting instead of being
  // called at once.
  timeouts().StartListeningForTimeout("c", [&] { fired += "x"; });
  engine->RunSeconds(5);
  EXPECT_EQ(fired, "");  // no timer runs after ResetTimeout alone
  timeouts().CreateContext("c", 2);
  // The timers end 2 s and 3 s from here. The first calls the listener at 2 s; after the reset,
  // the second marks the context again at 3 s, within the 3.1 s run in total.
  timeouts().CreateContext("c", 3);  // a second timer while the first waits
  engine->RunSeconds(2.1);
  EXPECT_EQ(fired, "x");
  EXPECT_TRUE(timeouts().HasTimedOut("c"));
  timeouts().ResetTimeout("c");
  engine->RunSeconds(1);
  EXPECT_TRUE(timeouts().HasTimedOut("c"));  // fired again by the second timer, no listeners
  EXPECT_EQ(fired, "x");
}
