/*
 * Checks how single instances are created, found, shared between threads and given up at shutdown,
 * and how an asynchronous one announces its result. Instance returns the component already in the
 * scene or makes a new one, and state kept per type lasts until the next engine run. For the
 * asynchronous kind, Initialize only stores a setter; calling that setter lands the result and
 * releases the waiting callbacks once. Each test of a component type therefore creates its
 * TestEngine before the first Instance call.
 */
#include "framework/core/SingletonBehaviour.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/Log.h"
#include "framework/core/AsyncSingletonBehaviour.h"
#include "framework/core/Singleton.h"
#include "support/TestEngine.h"

using namespace CorvellaGames::Kitsmith;
using IR = InitializationResult;

namespace {

// Three separate types, because instance and shutdown state are kept per type: Host is made on
// demand, Placed is put in the scene first, and Late is destroyed before its first read.
class Host : public SingletonBehaviour<Host> {};
class Placed : public SingletonBehaviour<Placed> {};
class Late : public SingletonBehaviour<Late> {};

class Loader : public AsyncSingletonBehaviour<Loader> {
 public:
  using AsyncSingletonBehaviour::Initialize;
  // Counts runs of the body, which shows that a repeated Initialize is not swallowed.
  int runs = 0;
  // Lets the test land results when it likes, even several times or from inside a wait.
  SetResult pending;

 protected:
  void Initialize(SetResult setResult) override {
    ++runs;
    pending = setResult;
  }
};

struct Plain : Singleton<Plain> {
  int value = 0;
};

}  // namespace

TEST(Singleton, GivesOneInstanceAcrossThreads) {
  Plain* seen[4] = {};
  std::vector<std::thread> threads;
  // Captures a reference to the array element, not to a loop copy, so each thread fills its own
  // slot. The joins come before the reads, so no lock is needed.
  for (auto& s : seen) threads.emplace_back([&s] { s = &Plain::Instance(); });
  for (auto& t : threads) t.join();
  for (auto* s : seen) EXPECT_EQ(s, &Plain::Instance());
}

TEST(SingletonBehaviour, MakesANamedObjectOnceOrFindsTheOneInTheScene) {
  sjtest::TestEngine engine;
  Host* host = Host::Instance();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->Name(), "[Host]");
  EXPECT_EQ(Host::Instance(), host);

  auto* object = engine::GameObject::Create("Placed by the scene");
  // Added before the first Placed::Instance call, which must adopt this component; the count of
  // one below proves that no second was made.
  Placed* placed = object->AddComponent<Placed>();
  EXPECT_EQ(Placed::Instance(), placed);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<Placed>().size(), 1u);
}

TEST(SingletonBehaviour, AfterTheTypeShutsDownAFirstReadGivesNullWithTheWarning) {
  {
    // The inner scope ends this engine before the next one is created.
    sjtest::TestEngine engine;
    Host* host = Host::Instance();
    engine::LogCapture capture;
    auto* probe = engine::GameObject::Create("probe");
    probe->AddComponent<Late>();
    engine->Step();
    engine::GameObject::Destroy(probe);
    engine->Step();  // a destroyed component of the type marks it
    // Late was never read while alive, so there is no kept pointer to return, unlike Host further
    // down.
    EXPECT_EQ(Late::Instance(), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogChannel::Warning,
                                 "Late has already destroyed, returning null."));
    engine->Quit();  // every awake component hears the quit
    EXPECT_TRUE(Host::ShuttingDown());
    EXPECT_EQ(Host::Instance(), host);  // read before: kept
  }
  sjtest::TestEngine next;  // a new run starts the types afresh
  EXPECT_FALSE(Host::ShuttingDown());
  EXPECT_NE(Host::Instance(), nullptr);
}

TEST(AsyncSingletonBehaviour, AResultLandingBetweenAWaitsCheckAndItsSubscriptionStillReachesIt) {
  sjtest::TestEngine engine;
  Loader* loader = Loader::Instance();
  loader->Initialize();
  // The result lands in the gap of the first wait only.
  detail::AsyncWaitGapHookForTests() = [loader] {
    detail::AsyncWaitGapHookForTests() = nullptr;
    loader->pending(IR::Initialized);
  };
  std::vector<IR> ready;
  int initialized = 0;
  loader->WhenReady([&](IR r) { ready.push_back(r); });
  // Clears the hook even if the wait never reached the gap, so it cannot fire in a later test.
  detail::AsyncWaitGapHookForTests() = nullptr;
  EXPECT_EQ(ready, std::vector<IR>{IR::Initialized});
  loader->WhenInitialized([&] { ++initialized; });
  EXPECT_EQ(initialized, 1);
  loader->pending(IR::FailedToInitialize);  // a later result is not announced again
  EXPECT_EQ(ready.size(), 1u);
}

TEST(AsyncSingletonBehaviour, WaitsAddedFromWorkersWhileTheResultLandsFireExactlyOnce) {
  sjtest::TestEngine engine;
  Loader* loader = Loader::Instance();
  loader->Initialize();
  // Atomic because callbacks may run on a worker or on the thread that lands the result.
  std::atomic<int> calls{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&] {
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < 200; ++i) loader->WhenReady([&](IR) { ++calls; });
    });
  }
  // Releases the workers just before the result lands, so some waits may be added before it and
  // some after. Either way the total must be 4 * 200 = 800: a lost wait gives less, a doubled one
  // more.
  go = true;
  loader->pending(IR::Initialized);
  for (auto& w : workers) w.join();
  EXPECT_EQ(calls.load(), 800);
}

TEST(AsyncSingletonBehaviour, OnlyTheFirstResultIsAnnouncedAndLaterOnesOnlyChangeTheState) {
  sjtest::TestEngine engine;
  Loader* loader = Loader::Instance();
  // A loader that has never been initialized already reads as failed, so the state alone cannot
  // tell "not started" from "failed".
  EXPECT_EQ(loader->State().Value(), IR::FailedToInitialize);
  EXPECT_FALSE(Loader::IsReady());
  std::vector<IR> ready;
  int initialized = 0, failed = 0;
  loader->WhenReady([&](IR r) { ready.push_back(r); });
  loader->WhenInitialized([&] { ++initialized; });
  loader->WhenFailedToInitialize([&] { ++failed; });
  loader->Initialize();
  loader->Initialize();
  EXPECT_EQ(loader->runs, 2);
  EXPECT_TRUE(ready.empty());
  loader->pending(IR::Initialized);
  loader->pending(IR::FailedToInitialize);
  EXPECT_EQ(ready, std::vector<IR>{IR::Initialized});
  EXPECT_EQ(initialized, 1);
  EXPECT_EQ(failed, 0);
  // IsReady stays true although the held state is now FailedToInitialize: it says that a result
  // was announced, not that the last one was good.
  EXPECT_TRUE(Loader::IsReady());
  loader->WhenReady([&](IR r) { ready.push_back(r); });  // at once, with the held state
  EXPECT_EQ(ready.back(), IR::FailedToInitialize);
}
