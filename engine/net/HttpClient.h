// A small HTTP client for the SDK's web requests (regulation lookup, legal texts). Requests run
// on the network thread of the active engine::net::HttpEngine (the Engine owns one); Send and
// Get post the completion to the main thread through engine::MainThread::Post, so callers touch
// their state only there. Perform is the blocking form for code that already runs off the main
// thread. Each request counts as an engine::OutsideOperation until its answer is in, so a
// deterministic clock waits for it. A request still running when the HTTP engine shuts down is
// cancelled: its completion gets a failed response (delivered by the Engine's last frame work).
// Without a running HTTP engine Send logs an error and never calls back, and Perform fails at
// once. Neither throws.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine::net {

struct HttpRequest {
  std::string url;
  std::string method = "GET";        // "GET" or "HEAD"
  int timeoutMs = 10000;             // whole request, connection included; 0 means no limit
  std::vector<std::string> headers;  // "Name: value" lines
};

struct HttpResponse {
  bool ok = false;   // transport succeeded and the status is 2xx
  long status = 0;   // 0 when no answer arrived
  std::string body;  // raw bytes of the body (UTF-8 for the texts we read)
  std::string contentType;
  std::string error;  // why ok is false: a transport error, or "HTTP <status>"
  bool timedOut = false;
};

class HttpClient {
 public:
  using Completion = std::function<void(HttpResponse)>;

  // Blocks the calling thread until the request ends. Safe from any thread.
  static HttpResponse Perform(const HttpRequest& request);
  // Runs the request off the main thread; onDone runs on the main thread (a later RunPending),
  // at most once.
  static void Send(HttpRequest request, Completion onDone);
  static void Get(std::string url, int timeoutMs, Completion onDone);

  // Sends whose completion has not run yet; tests use it to wait for quiet.
  static int InFlight();
};

}  // namespace engine::net
