// Counts the operations in flight whose answer comes from outside the frame loop: web requests,
// the network-time query, stand-in SDK calls that answer later, worker tasks the game waits for.
// The frame clock reads the count: while it is non-zero a deterministic frame may not advance
// game time faster than real time, so a bound that holds in real time holds in game time.
// Tokens are move-only; taking and dropping one is safe from any thread.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace engine {

class OutsideOperation {
 public:
  OutsideOperation() = default;  // holds nothing
  // Counts one operation until the token is dropped or Finish is called. `what` names it for
  // diagnostics ("http GET https://...", "ntp", "firebase.fetch").
  static OutsideOperation Begin(std::string_view what);
  ~OutsideOperation() { Finish(); }
  OutsideOperation(OutsideOperation&& other) noexcept;
  OutsideOperation& operator=(OutsideOperation&& other) noexcept;
  OutsideOperation(const OutsideOperation&) = delete;
  OutsideOperation& operator=(const OutsideOperation&) = delete;

  void Finish();  // idempotent
  bool Active() const { return active_; }
  const std::string& What() const { return what_; }

  // Operations counted now, over every thread.
  static int InFlight();
  // Blocks until no operation is counted or maxWait has passed; true when none is counted.
  static bool WaitForNone(std::chrono::steady_clock::duration maxWait);

 private:
  bool active_ = false;
  std::string what_;
};

}  // namespace engine
