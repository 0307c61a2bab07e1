// A SingletonBehaviour with a one-shot asynchronous initialization (the localization
// component is its user). Initialize() runs the body every time it is called (the body returns
// at once when IsReady()); the first result the body reports sets the type's ready flag and is
// announced once to the waits; later results only change State. State reads
// FailedToInitialize before the first result, while IsReady() is false.
// Main thread, like SingletonBehaviour; waits may be added from any thread.
//
//   class Glossara : public AsyncSingletonBehaviour<Glossara> {
//    public:
//     using AsyncSingletonBehaviour::Initialize;  // keep Initialize() beside the body
//    protected:
//     void Initialize(SetResult setResult) override;
//   };
#pragma once

#include <atomic>
#include <functional>
#include <memory>

#include "framework/core/IAsyncInitialize.h"
#include "framework/core/SingletonBehaviour.h"
#include "framework/utilities/Subject.h"

namespace CorvellaGames::Kitsmith {

namespace detail {
// Test hook: runs inside a wait between its ready check and its subscription, the moment where
// a result landing from elsewhere must still reach the wait.
inline std::function<void()>& AsyncWaitGapHookForTests() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace detail

template <class T>
class AsyncSingletonBehaviour : public SingletonBehaviour<T>, public IAsyncInitialize {
 public:
  using SetResult = std::function<void(InitializationResult)>;

  // The type's ready flag: set by the first reported result (per Engine run).
  static bool IsReady() { return Ready().load() == ReadyValue(detail::CurrentRunId()); }
  Utilities::Subject<InitializationResult>& State() { return initResult_; }

  void Initialize() {
    Initialize([this](InitializationResult r) { SetState(r); });
  }

  // At once with the held state when ready, else once at the first result.
  void WhenReady(Utilities::Callback<InitializationResult> callback) override {
    if (!callback) return;
    WaitFor([](InitializationResult) { return true; },
            [callback](InitializationResult r) { callback(r); });
  }
  // Once the first result is Initialized (at once when ready and Initialized); a first result
  // of another kind means it is never called.
  void WhenInitialized(std::function<void()> callback) {
    if (!callback) return;
    WaitFor([](InitializationResult r) { return r == InitializationResult::Initialized; },
            [callback](InitializationResult) { callback(); });
  }
  void WhenFailedToInitialize(std::function<void()> callback) {
    if (!callback) return;
    WaitFor([](InitializationResult r) { return r == InitializationResult::FailedToInitialize; },
            [callback](InitializationResult) { callback(); });
  }

 protected:
  AsyncSingletonBehaviour() = default;
  virtual void Initialize(SetResult setResult) = 0;

  void SetState(InitializationResult result) {
    const uint64_t ready = ReadyValue(detail::CurrentRunId());
    const bool first = Ready().load() != ready;
    initResult_.SetValue(result);
    if (!first) return;
    // The flag goes up after the value, so a wait that sees it also sees the value; the fence
    // pairs with the one in WaitFor: either the raise sees the new wait, or the wait sees the
    // flag.
    Ready().store(ready);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    initStateEvent_.Raise(initResult_.Value());
  }

 private:
  // The run id shifted left with the low bit set once ready in that run; 0 before.
  static uint64_t ReadyValue(uint64_t run) { return (run << 1) | 1; }
  static std::atomic<uint64_t>& Ready() {
    static auto* flag = new std::atomic<uint64_t>(0);
    return *flag;
  }

  // Runs `then` once when `matches` holds for the held state: at once when ready, else at the
  // state event (raised once, with the first result).
  void WaitFor(std::function<bool(InitializationResult)> matches,
               std::function<void(InitializationResult)> then) {
    if (IsReady()) {
      if (matches(initResult_.Value())) then(initResult_.Value());
      return;
    }
    if (auto& hook = detail::AsyncWaitGapHookForTests()) hook();
    auto fired = std::make_shared<std::atomic<bool>>(false);
    auto self = std::make_shared<Utilities::Connection>();
    *self = initStateEvent_.Add([this, fired, self, matches, then](InitializationResult r) {
      if (!matches(initResult_.Value()) || fired->exchange(true)) return;
      self->Disconnect();
      then(r);
    });
    // The result may have landed between the check above and the subscription, its raise then
    // not seeing this wait: look again, and fire here unless the raise already did.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (IsReady() && !fired->exchange(true)) {
      self->Disconnect();
      const InitializationResult held = initResult_.Value();
      if (matches(held)) then(held);
    }
  }

  Utilities::CallbackList<InitializationResult> initStateEvent_;
  Utilities::Subject<InitializationResult> initResult_{InitializationResult::FailedToInitialize};
};

}  // namespace CorvellaGames::Kitsmith
