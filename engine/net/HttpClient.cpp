/*
 * Passes requests to the active HttpEngine and brings the answers back, either by blocking on a
 * future (Perform) or by posting to the main thread (Send, Get). Both refuse an empty URL before
 * the engine sees it. An OutsideOperation token spans each submitted request, and a shared counter
 * tracks the Sends.
 */
#include "engine/net/HttpClient.h"

#include <atomic>
#include <future>
#include <memory>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/async/OutsideOperation.h"
#include "engine/net/HttpEngine.h"

namespace engine::net {
namespace {

std::atomic<int> inFlight{0};

// Counts a Send from the call until its completion has run or been dropped.
struct Counted {
  // Closures share one Counted through a shared_ptr, so copying a closure does not count its Send
  // twice.
  Counted() { ++inFlight; }
  ~Counted() { --inFlight; }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
};

constexpr const char* kNoEngine = "no HTTP engine is running (the engine has shut down)";

std::string Describe(const HttpRequest& request) {
  return "http " + request.method + " " + request.url;
}

}  // namespace

// Must not be called from an HttpEngine completion: that would block the network thread which has
// to produce the answer.
HttpResponse HttpClient::Perform(const HttpRequest& request) {
  HttpResponse response;
  if (request.url.empty()) {
    response.error = "empty URL";
    return response;
  }
  // std::function needs a copyable callable and a promise can only be moved, hence the shared_ptr.
  auto answer = std::make_shared<std::promise<HttpResponse>>();
  std::future<HttpResponse> future = answer->get_future();
  auto token = std::make_shared<OutsideOperation>(OutsideOperation::Begin(Describe(request)));
  bool queued = HttpEngine::SubmitToActive(request, [answer, token](HttpResponse r) {
    answer->set_value(std::move(r));
    token->Finish();
  });
  if (!queued) {
    response.error = kNoEngine;
    return response;
  }
  return future.get();  // the engine answers every request it took, at the latest at shutdown
}

void HttpClient::Send(HttpRequest request, Completion onDone) {
  if (request.url.empty()) {
    auto counted = std::make_shared<Counted>();
    MainThread::Post([onDone = std::move(onDone), counted] {
      HttpResponse response;
      response.error = "empty URL";
      if (onDone) onDone(std::move(response));
    });
    return;
  }
  auto token = std::make_shared<OutsideOperation>(OutsideOperation::Begin(Describe(request)));
  auto counted = std::make_shared<Counted>();
  // Copied for the error message, because the request is moved away in the submit call.
  std::string url = request.url;
  bool queued = HttpEngine::SubmitToActive(
      std::move(request),
      [onDone = std::move(onDone), token, counted](HttpResponse response) mutable {
        // Posted before the token ends, so the frame the clock lets through delivers it.
        MainThread::Post(
            [onDone = std::move(onDone), counted, response = std::move(response)]() mutable {
              if (onDone) onDone(std::move(response));
            });
        token->Finish();
      });
  // The refused closure is destroyed uncalled, and its Counted goes with it, so InFlight does not
  // stay raised.
  if (!queued) Log::Error("Web request to " + url + " not sent: " + kNoEngine + ".");
}

void HttpClient::Get(std::string url, int timeoutMs, Completion onDone) {
  HttpRequest request;
  request.url = std::move(url);
  request.timeoutMs = timeoutMs;
  Send(std::move(request), std::move(onDone));
}

int HttpClient::InFlight() {
  return inFlight.load();
}

}  // namespace engine::net
