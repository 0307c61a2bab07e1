/*
 * Tests SocialManager's rating flow and store page, with the review service and URL opener
 * replaced. Rate returns before its result is known, and the callback runs only when the test
 * pumps the main thread queue.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/MainThread.h"
#include "engine/app/Application.h"
#include "platform/review/ReviewService.h"
#include "services/presentation/social/SocialManager.h"

namespace {

using platform::review::ReviewService;
using platform::review::ReviewSettings;
using QW::Social::SocialManager;

class SocialManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears tasks left in the shared queue, so that they cannot run in this test.
    engine::MainThread::RunPending();
    ReviewService::Reset();
  }
  void TearDown() override {
    ReviewService::Reset();
    // The opener refers to a test's local vector, so it must not outlive the test.
    engine::Application::SetUrlOpener(nullptr);
  }
  static void RunFrames() {
    // Several rounds, because one step of the flow may queue the next.
    for (int i = 0; i < 5; ++i) engine::MainThread::RunPending();
  }
};

TEST_F(SocialManagerTest, RateReportsWhetherTheReviewFlowRanAfterTheCallReturned) {
  struct Case {
    ReviewSettings settings;
    bool expected;
  };
  ReviewSettings dismissed;
  dismissed.autoFinish = false;
  ReviewSettings requestFails;
  requestFails.requestFails = true;
  ReviewSettings launchFails;
  launchFails.launchFails = true;
  // Only a flow that runs to its end reports true. With autoFinish off, the request and launch do
  // not fail, yet the result is false.
  const Case cases[] = {
      {{}, true}, {dismissed, false}, {requestFails, false}, {launchFails, false}};
  for (const Case& c : cases) {
    ReviewService::SetSettings(c.settings);
    int calls = 0;
    std::optional<bool> result;
    SocialManager::Rate([&](bool launched) {
      ++calls;
      result = launched;
    });
    // Nothing may be reported inside the call itself, and afterwards exactly once, even on
    // failure.
    EXPECT_EQ(calls, 0);
    RunFrames();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(result, c.expected);
  }
}

TEST_F(SocialManagerTest, RateWithoutACallbackStillRunsTheFlow) {
  SocialManager::Rate(nullptr);
  RunFrames();
  EXPECT_EQ(ReviewService::Calls(),
            (std::vector<std::string>{"request", "launch", "dialog finished"}));
}

TEST_F(SocialManagerTest, TheStorePageIsTheRunningAppsWhateverIdIsPassed) {
  std::vector<std::string> opened;
  engine::Application::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  SocialManager::RateAsOpenURL("some.other.app");
  SocialManager::OpenStorePage("");
  // Both calls open the running app's page: the foreign id and the empty one are ignored.
  const std::string expected =
      "https://play.google.com/store/apps/details?id=" + engine::Application::Identifier();
  EXPECT_EQ(opened, (std::vector<std::string>{expected, expected}));
}

}  // namespace
