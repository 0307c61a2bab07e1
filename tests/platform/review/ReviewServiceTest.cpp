/*
 * Drives the review flow from request through launch to the final answer, first against
 * ReviewService alone and then through the card on screen. Answers are queued on the main thread,
 * so a test has to run frames before it reads a result. ReviewService keeps its settings,
 * presenter and call list in static state, which is why each test begins with a reset.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/MainThread.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "platform/review/ReviewDialog.h"
#include "platform/review/ReviewService.h"
#include "support/TestEngine.h"

namespace {

using platform::review::ReviewInfo;
using platform::review::ReviewService;
using platform::review::ReviewSettings;

class ReviewServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Callbacks still queued from an earlier test are run first, so they cannot add to the state
    // that Reset clears.
    engine::MainThread::RunPending();
    ReviewService::Reset();
  }
  void TearDown() override { ReviewService::Reset(); }
  static void RunFrames(int n = 4) {
    for (int i = 0; i < n; ++i) engine::MainThread::RunPending();
  }
  // Requests and launches; the result lands in the returned cell when the flow ends.
  static std::shared_ptr<std::optional<bool>> RequestAndLaunch() {
    // The cell is shared because the callbacks may outlive this function. It has three states:
    // empty while the flow is open, then true or false once it ends.
    auto result = std::make_shared<std::optional<bool>>();
    ReviewService::RequestReviewFlow([result](std::optional<ReviewInfo> info, std::string) {
      if (!info) {
        *result = false;
        return;
      }
      ReviewService::LaunchReviewFlow(*info, [result](bool ok) { *result = ok; });
    });
    RunFrames();
    return result;
  }
};

TEST_F(ReviewServiceTest, TheDialogAnswersOnlyAfterTheCallReturned) {
  bool called = false;
  ReviewService::RequestReviewFlow([&](std::optional<ReviewInfo>, std::string) { called = true; });
  EXPECT_FALSE(called);
  RunFrames(1);
  EXPECT_TRUE(called);
}

TEST_F(ReviewServiceTest, APresentedDialogCallsBackHowThePlayerLeftIt) {
  // Even an empty presenter counts as one: the dialog then stays open until AnswerDialog, instead
  // of being answered by the settings.
  ReviewService::SetPresenter([] {});
  for (bool finished : {true, false}) {
    auto result = RequestAndLaunch();
    EXPECT_EQ(*result, std::nullopt);
    ASSERT_TRUE(ReviewService::DialogOpen());
    ReviewService::AnswerDialog(finished);
    RunFrames();
    EXPECT_EQ(*result, finished);
    EXPECT_FALSE(ReviewService::DialogOpen());
  }
  // The list grows over both rounds of the loop, so it holds three entries for each round.
  EXPECT_EQ(ReviewService::Calls(),
            (std::vector<std::string>{"request", "launch", "dialog finished", "request", "launch",
                                      "dialog dismissed"}));
}

TEST_F(ReviewServiceTest, FailuresAndUnpresentedDialogsStillCallBack) {
  EXPECT_EQ(*RequestAndLaunch(), true);
  ReviewSettings settings;
  settings.autoFinish = false;
  ReviewService::SetSettings(settings);
  EXPECT_EQ(*RequestAndLaunch(), false);
  // Starting again from the defaults turns autoFinish back on, so the false below can come only
  // from the failing request.
  settings = {};
  settings.requestFails = true;
  ReviewService::SetSettings(settings);
  EXPECT_EQ(*RequestAndLaunch(), false);
  settings = {};
  settings.launchFails = true;
  ReviewService::SetSettings(settings);
  EXPECT_EQ(*RequestAndLaunch(), false);

  std::optional<bool> forged;
  // No request handed out this info, and the launch still calls back, with false.
  ReviewService::LaunchReviewFlow(ReviewInfo{999}, [&](bool ok) { forged = ok; });
  RunFrames();
  EXPECT_EQ(forged, false);
}

}  // namespace

namespace {

using platform::review::ReviewDialog;

TEST(ReviewDialog, TheCardOnScreenAnswersWithTheButtonThePlayerPressed) {
  ReviewService::Reset();
  sjtest::TestEngine engine;
  engine->Start();
  ReviewDialog::Install("Soul Judge");
  for (const char* button : {"Submit", "NotNow"}) {
    std::optional<bool> result;
    ReviewService::RequestReviewFlow([&](std::optional<ReviewInfo> info, std::string) {
      ReviewService::LaunchReviewFlow(*info, [&](bool ok) { result = ok; });
    });
    // The launch happens inside the request's callback, so the card can appear only after frames
    // have run.
    engine->RunFrames(2);
    ASSERT_TRUE(ReviewDialog::Shown());
    engine::GameObject* pressed =
        engine::GameObject::Find(std::string("[ReviewDialog]/Card/") + button);
    ASSERT_NE(pressed, nullptr) << button;
    pressed->GetComponent<engine::ui::Button>()->Click();
    engine->RunFrames(2);
    // An empty optional is not equal to false, so a missing answer fails the "NotNow" round as
    // well.
    EXPECT_EQ(result, std::string(button) == "Submit") << button;
    EXPECT_FALSE(ReviewDialog::Shown());
  }
  // Uninstalled while the engine is still alive; the engine is destroyed only at the end of the
  // scope.
  ReviewDialog::Uninstall();
  ReviewService::Reset();
}

}  // namespace
