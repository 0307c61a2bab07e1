// The one HTTP engine of the process: a libcurl multi handle driven by one network thread that
// this object owns. The constructor initializes libcurl (curl_global_init) and starts the
// thread; Shutdown (or the destructor) stops and joins the thread, ends every request still in
// flight with a failed response ("cancelled"), then cleans libcurl up. The Engine owns one for
// its whole life; code without an Engine (tools, tests) may hold its own. While one is alive it
// is the active engine that HttpClient uses; a newer one hides an older one until it ends.
// Construct and shut down on one thread; Submit is thread-safe.
#pragma once

#include <functional>
#include <memory>

#include "engine/net/HttpClient.h"

namespace engine::net {

class HttpEngine {
 public:
  // Runs on the network thread (or, for requests cancelled at shutdown, on the thread that
  // calls Shutdown); it must not block.
  using Done = std::function<void(HttpResponse)>;

  HttpEngine();
  ~HttpEngine();
  HttpEngine(const HttpEngine&) = delete;
  HttpEngine& operator=(const HttpEngine&) = delete;

  // Queues the request; false (and done is not called) once shutdown has begun.
  bool Submit(HttpRequest request, Done done);
  // Requests queued or running.
  int InFlight() const;
  void Shutdown();  // idempotent

  // Submits to the active engine; false when none is running.
  static bool SubmitToActive(HttpRequest request, Done done);
  static bool AnyActive();

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

}  // namespace engine::net
