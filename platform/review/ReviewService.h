// Stand-in for the store's in-app review service: a review flow is requested, then launched,
// which opens a review dialog; the dialog always ends in a call back, true when the player
// finished it and false when they dismissed it. Requests and launches can be made to fail.
// Completions are posted to engine::MainThread and so run after the call that asked for them
// has returned, on the main thread. Without a presenter the dialog answers by itself (finished,
// unless the settings say otherwise); a UI can install a presenter that shows it and answers.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::review {

// What a successful request gives, to be handed to LaunchReviewFlow.
struct ReviewInfo {
  int64_t id = 0;
};

struct ReviewSettings {
  bool requestFails = false;  // the request completes with an error
  bool launchFails = false;   // the launch completes with an error (false), no dialog
  bool autoAnswer = true;     // without a presenter, the dialog answers by itself...
  bool autoFinish = true;     // ...finished (true) or dismissed (false)
};

class ReviewService {
 public:
  using RequestDone = std::function<void(std::optional<ReviewInfo> info, std::string error)>;
  using LaunchDone = std::function<void(bool success)>;
  // Shows the open dialog; the UI answers with AnswerDialog.
  using Presenter = std::function<void()>;

  static void RequestReviewFlow(RequestDone done);
  // An info that did not come from a request fails the launch.
  static void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done);

  static bool DialogOpen();
  // Closes the open dialog; its launch completes with finished. Nothing when none is open.
  static void AnswerDialog(bool finished);
  static void SetPresenter(Presenter presenter);

  static ReviewSettings Settings();
  static void SetSettings(const ReviewSettings& settings);
  // "request", "launch", "dialog finished", "dialog dismissed", in order.
  static std::vector<std::string> Calls();
  static void Reset();
};

}  // namespace platform::review
