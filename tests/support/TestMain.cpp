#include <gtest/gtest.h>

#include "engine/MainThread.h"

namespace {

// Fails the test during which main-thread-only state was touched from another thread (each
// such call was logged as an exception naming the method), then clears the count so the next
// test starts clean.
class MainThreadViolationListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override { engine::MainThread::ResetViolations(); }
  void OnTestEnd(const ::testing::TestInfo& info) override {
    size_t violations = engine::MainThread::ViolationCount();
    if (violations == 0) return;
    engine::MainThread::ResetViolations();
    ADD_FAILURE_AT(info.file(), info.line())
        << violations << " call(s) of main-thread-only state off the main thread in "
        << info.test_suite_name() << "." << info.name() << " (see the logged exceptions)";
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Before the result printer, so a violation shows in the test's own verdict.
  auto& listeners = ::testing::UnitTest::GetInstance()->listeners();
  auto* printer = listeners.Release(listeners.default_result_printer());
  listeners.Append(new MainThreadViolationListener());
  if (printer) listeners.Append(printer);
  return RUN_ALL_TESTS();
}
