/*
 * Checks the notification types: Subject, which holds a value and reports its changes,
 * CallbackList with its connections, and GameEvent. The tests fix the rules that callers depend
 * on: calls in order of registration, callbacks compared by identity, changes to the list during a
 * call, adds from several threads, and exceptions kept to the callback that threw. Callbacks
 * record into locals, so both the order and the number of calls can be compared.
 */
#include "framework/utilities/Subject.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "framework/utilities/GameEvent.h"

using namespace CorvellaGames::Kitsmith::Utilities;

TEST(Subject, SubscribeCallsAtOnceWithInitAndChangesCallEveryoneInOrder) {
  Subject<bool> paused(false);
  std::vector<std::string> calls;
  paused.Subscribe(
      [&](bool init, bool v) { calls.push_back("a" + std::to_string(init) + std::to_string(v)); });
  paused.Subscribe(
      [&](bool init, bool v) { calls.push_back("b" + std::to_string(init) + std::to_string(v)); });
  // The digits are the init flag and the value: "a10" is the first call on subscribing with false,
  // and "a01" further down is a change to true.
  EXPECT_EQ(calls, (std::vector<std::string>{"a10", "b10"}));
  calls.clear();
  paused.SetValue(false);  // equal: nobody
  EXPECT_TRUE(calls.empty());
  // Assignment notifies just as SetValue does.
  paused = true;
  EXPECT_EQ(calls, (std::vector<std::string>{"a01", "b01"}));
  EXPECT_TRUE(static_cast<bool>(paused));
}

TEST(Subject, UnsubscribeRemovesTheMostRecentRegistrationOfThatCallback) {
  Subject<int> value(0);
  int calls = 0;
  // Kept in a variable because Unsubscribe looks for the same callback; a second lambda with the
  // same text would be a different one.
  Subject<int>::SubscriptionCallback counter = [&](bool init, int) {
    if (!init) ++calls;
  };
  value.Subscribe(counter);
  value.Subscribe(counter);  // twice: called twice per change
  value.SetValue(1);
  EXPECT_EQ(calls, 2);
  // Removes one of the two registrations, so the next change adds one call: 2 + 1 = 3.
  EXPECT_TRUE(value.Unsubscribe(counter));
  value.SetValue(2);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(value.Unsubscribe(counter));
  // Nothing is left to remove, which is reported as false and not as an error.
  EXPECT_FALSE(value.Unsubscribe(counter));
  value.SetValue(3);
  EXPECT_EQ(calls, 3);
}

TEST(Subject, ASubscriberAddedDuringAChangeIsNotCalledByThatChange) {
  Subject<int> value(0);
  std::vector<int> late;
  value.Subscribe([&](bool init, int) {
    if (init) return;
    // Negating the value marks the call made on subscribing: it records -5, while a call by the
    // running change would add a 5.
    value.Subscribe([&](bool lateInit, int v) { late.push_back(lateInit ? -v : v); });
  });
  value.SetValue(5);
  EXPECT_EQ(late, std::vector<int>{-5});  // only the call made by Subscribe itself
}

TEST(CallbackList, BoundMemberCallbacksOfTheSameObjectAndMethodAreEqual) {
  // Two objects and two methods, so the checks below can show that both have to match for
  // callbacks to be equal.
  struct Target {
    int hits = 0;
    void Hit() { ++hits; }
    void Other() {}
  } a, b;
  CallbackList<> list;
  list.Add(Callback<>::Bind(&a, &Target::Hit));
  EXPECT_TRUE(list.Contains(Callback<>::Bind(&a, &Target::Hit)));
  EXPECT_FALSE(list.Contains(Callback<>::Bind(&b, &Target::Hit)));
  EXPECT_FALSE(list.Contains(Callback<>::Bind(&a, &Target::Other)));
  list.Raise();
  EXPECT_EQ(a.hits, 1);
  EXPECT_TRUE(list.Remove(Callback<>::Bind(&a, &Target::Hit)));
  EXPECT_TRUE(list.Empty());
}

TEST(CallbackList, ConcurrentAddsFromManyThreadsAreAllKeptAndAConnectionRemovesOne) {
  CallbackList<int> list;
  std::atomic<int> sum{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      // 8 threads with 200 adds each give 1600 entries; an add lost to a race would lower the
      // count.
      for (int i = 0; i < 200; ++i) list.Add([&](int v) { sum += v; });
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(list.Count(), 1600u);
  // If this callback stayed connected, raising 1 would add 1000 and give 2600. The sum of 1600
  // shows that only this one was removed.
  Connection c = list.Add([&](int v) { sum += 1000 * v; });
  EXPECT_TRUE(c.Disconnect());
  EXPECT_FALSE(c.Disconnect());
  list.Raise(1);
  EXPECT_EQ(sum.load(), 1600);
}

TEST(CallbackList, AThrowingCallbackIsReportedAndTheRestStillRun) {
  CallbackList<> list;
  int after = 0;
  list.Add([] { throw std::runtime_error("listener failed"); });
  // Registered after the throwing callback, so it runs only if the exception is caught for each
  // callback separately.
  list.Add([&] { ++after; });
  engine::LogCapture capture;
  list.Raise();
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(capture.Contains(engine::LogChannel::Exception, "listener failed"));
}

TEST(CallbackList, AScopedConnectionDropsItsCallbackAndOutlivingTheListIsHarmless) {
  int calls = 0;
  Connection survivor;
  {
    CallbackList<> list;
    {
      // Disconnects at the end of the inner block, so the second Raise no longer reaches the
      // counter and it stays at 1.
      ScopedConnection scoped = list.Add([&] { ++calls; });
      list.Raise();
    }
    list.Raise();
    survivor = list.Add([] {});
  }
  EXPECT_EQ(calls, 1);
  // The list is already destroyed; the connection notices and returns false.
  EXPECT_FALSE(survivor.Disconnect());
}

TEST(GameEvent, RaiseCallsSubscribersInOrderAndNothingWithoutThem) {
  GameEvent save;
  // Raising with no subscribers must simply do nothing.
  save.Raise();
  std::string order;
  save.Subscribe([&] { order += "1"; });
  save.Subscribe([&] { order += "2"; });
  save.Subscribe(nullptr);  // an empty callback is ignored
  save.Raise();
  EXPECT_EQ(order, "12");
}
