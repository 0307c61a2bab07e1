/*
 * Runs the review flow as a small state machine behind one mutex: a request issues an id, a launch
 * spends it and parks its completion in openDialog, and AnswerDialog takes that completion out and
 * posts it. Callbacks and the presenter run with the mutex released, so they may call the service
 * again.
 */
#include "platform/review/ReviewService.h"

#include <mutex>
#include <set>

#include "engine/MainThread.h"
#include "platform/callbacks/CallbackThreads.h"

namespace platform::review {
namespace {

struct ReviewState {
  std::mutex mutex;
  ReviewSettings settings;
  ReviewService::Presenter presenter;
  // Ids requested but not yet launched; launching erases the id, so an info works once.
  std::set<int64_t> issued;
  // Reset leaves this alone, so an info from before a reset cannot match an id issued after it.
  int64_t nextId = 1;
  // Having a value means the dialog is open, even if the function inside is empty.
  std::optional<ReviewService::LaunchDone> openDialog;
  std::vector<std::string> calls;
};

ReviewState& State() {
  static ReviewState* state = new ReviewState();
  return *state;
}

}  // namespace

void ReviewService::RequestReviewFlow(RequestDone done) {
  ReviewState& s = State();
  std::optional<ReviewInfo> info;
  std::string error;
  {
    std::lock_guard lock(s.mutex);
    s.calls.push_back("request");
    if (s.settings.requestFails) {
      error = "Review flow request failed: the review service is not available";
    } else {
      info = ReviewInfo{s.nextId++};
      s.issued.insert(info->id);
    }
  }
  engine::MainThread::Post([done = std::move(done), info, error] {
    CallbackThreads::Record("ReviewService.RequestReviewFlow");
    if (done) done(info, error);
  });
}

void ReviewService::LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) {
  ReviewState& s = State();
  bool fail = false;
  bool autoAnswer = false;
  bool autoFinish = false;
  Presenter presenter;
  {
    std::lock_guard lock(s.mutex);
    s.calls.push_back("launch");
    // Order matters: with launchFails set the id is not erased and stays usable, while a launch
    // refused because a dialog is open has spent its id. Launching id 1 twice: the first erase
    // returns 1, the second 0, so the second fails.
    fail = s.settings.launchFails || !s.issued.erase(info.id) || s.openDialog.has_value();
    if (!fail) {
      s.openDialog = std::move(done);
      presenter = s.presenter;
      autoAnswer = !presenter && s.settings.autoAnswer;
      autoFinish = s.settings.autoFinish;
    }
  }
  if (fail) {
    // done was moved into openDialog only on success, so it is still intact here.
    engine::MainThread::Post([done = std::move(done)] {
      CallbackThreads::Record("ReviewService.LaunchReviewFlow");
      if (done) done(false);
    });
    return;
  }
  // Called after the lock is released because a presenter may answer at once, and AnswerDialog
  // takes the same mutex. With no presenter and autoAnswer off, the dialog stays open until
  // AnswerDialog is called.
  if (presenter)
    presenter();
  else if (autoAnswer)
    engine::MainThread::Post([autoFinish] { AnswerDialog(autoFinish); });
}

bool ReviewService::DialogOpen() {
  ReviewState& s = State();
  std::lock_guard lock(s.mutex);
  return s.openDialog.has_value();
}

void ReviewService::AnswerDialog(bool finished) {
  ReviewState& s = State();
  LaunchDone done;
  {
    std::lock_guard lock(s.mutex);
    if (!s.openDialog) return;
    done = std::move(*s.openDialog);
    // Moving the function out leaves the optional engaged; the reset is what closes the dialog and
    // makes a second answer do nothing.
    s.openDialog.reset();
    s.calls.push_back(finished ? "dialog finished" : "dialog dismissed");
  }
  engine::MainThread::Post([done = std::move(done), finished] {
    CallbackThreads::Record("ReviewService.LaunchReviewFlow");
    if (done) done(finished);
  });
}

void ReviewService::SetPresenter(Presenter presenter) {
  ReviewState& s = State();
  std::lock_guard lock(s.mutex);
  s.presenter = std::move(presenter);
}

ReviewSettings ReviewService::Settings() {
  ReviewState& s = State();
  std::lock_guard lock(s.mutex);
  return s.settings;
}

void ReviewService::SetSettings(const ReviewSettings& settings) {
  ReviewState& s = State();
  std::lock_guard lock(s.mutex);
  s.settings = settings;
}

std::vector<std::string> ReviewService::Calls() {
  ReviewState& s = State();
  std::lock_guard lock(s.mutex);
  return s.calls;
}

void ReviewService::Reset() {
  ReviewState& s = State();
  std::lock_guard lock(s.mutex);
  s.settings = ReviewSettings{};
  s.presenter = nullptr;
  s.issued.clear();
  // Drops an open dialog's completion uncalled; completions already posted still run.
  s.openDialog.reset();
  s.calls.clear();
}

}  // namespace platform::review
