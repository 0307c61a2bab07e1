/*
 * Runs HTTP transfers on one network thread around a libcurl multi handle. Submit puts a Transfer
 * in a locked queue and wakes the thread; Loop moves it to the running map, drives it and hands
 * the result to its callback through Complete. Shutdown first closes the ways in, then joins the
 * thread, and only then completes what is left. A global list of live engines lets SubmitToActive
 * find the newest one.
 */
#include "engine/net/HttpEngine.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Log.h"

namespace engine::net {
namespace {

constexpr const char* kCancelled = "cancelled: the HTTP engine shut down before the answer";

// libcurl calls this once per chunk received. Returning less than the chunk's size would make it
// abort the transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

// One request with everything libcurl points into while it runs: the body, the header list and the
// error buffer. It stays behind a unique_ptr so that these addresses hold when the queue or the
// map moves its entry.
struct Transfer {
  HttpRequest request;
  HttpEngine::Done done;
  HttpResponse response;
  curl_slist* headers = nullptr;
  char errorText[CURL_ERROR_SIZE] = {0};
};

}  // namespace

struct HttpEngine::Impl {
  CURLM* multi = nullptr;
  std::thread thread;
  mutable std::mutex mutex;  // guards queued, stopping and the count
  std::deque<std::unique_ptr<Transfer>> queued;
  bool stopping = false;
  bool globalInit = false;
  // Raised in Enqueue and lowered at the end of Complete. Atomic, so InFlight can read it without
  // the mutex.
  std::atomic<int> inFlight{0};
  std::map<CURL*, std::unique_ptr<Transfer>> running;  // network thread only until joined

  // Checks stopping and queues under one lock, so a request is either refused here or seen by the
  // loop or by Shutdown. A refused callback is dropped uncalled.
  bool Enqueue(HttpRequest request, Done done) {
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->done = std::move(done);
    std::lock_guard lock(mutex);
    if (stopping || multi == nullptr) return false;
    inFlight.fetch_add(1);
    queued.push_back(std::move(t));
    curl_multi_wakeup(multi);  // under the lock: Shutdown cannot free the handle meanwhile
    return true;
  }
  void Loop();
  void StartQueued();
  void FinishDone();
  // The single end of every accepted request. The easy handle must already be cleaned up or never
  // have been created, since the header list and the buffers it uses are freed here.
  void Complete(std::unique_ptr<Transfer> t) {
    if (t->headers != nullptr) curl_slist_free_all(t->headers);
    t->headers = nullptr;
    Done done = std::move(t->done);
    HttpResponse response = std::move(t->response);
    t.reset();
    // An exception leaving the network thread would terminate the process, so it is logged here
    // instead.
    try {
      if (done) done(std::move(response));
    } catch (const std::exception& e) {
      Log::Exception(std::string("HTTP completion threw: ") + e.what());
    } catch (...) {
      Log::Exception("HTTP completion threw an unknown exception");
    }
    // Lowered after the callback returns, so a count of zero means that no callback is still
    // running.
    inFlight.fetch_sub(1);
  }
};

namespace {

// The engines alive, newest last; HttpClient uses the newest.
std::mutex activeMutex;
// The list is deliberately never destroyed, so it can still be used while static objects are torn
// down. Hold activeMutex while using it.
std::vector<std::shared_ptr<HttpEngine::Impl>>& Active() {
  static auto* active = new std::vector<std::shared_ptr<HttpEngine::Impl>>();
  return *active;
}

}  // namespace

void HttpEngine::Impl::StartQueued() {
  std::deque<std::unique_ptr<Transfer>> batch;
  {
    std::lock_guard lock(mutex);
    // Takes the whole queue at once so that the lock is free during the setup below. Complete may
    // run a callback that submits again, which would deadlock on a held mutex.
    batch.swap(queued);
  }
  for (auto& t : batch) {
    CURL* curl = curl_easy_init();
    if (curl == nullptr) {
      t->response.error = "could not create a request";
      Complete(std::move(t));
      continue;
    }
    const HttpRequest& r = t->request;
    // libcurl copies each line but not the finished list, which therefore lives in the Transfer
    // until Complete.
    for (const auto& line : r.headers) t->headers = curl_slist_append(t->headers, line.c_str());
    curl_easy_setopt(curl, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs must not raise signals in threads
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Zero means no limit to libcurl, and negative values are treated the same way.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(r.timeoutMs, 0)));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t->response.body);
    if (r.method == "HEAD") curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    if (t->headers != nullptr) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, t->headers);
    // On failure the handle never reaches the running map, so it is freed here and the caller gets
    // an error response.
    if (curl_multi_add_handle(multi, curl) != CURLM_OK) {
      curl_easy_cleanup(curl);
      t->response.error = "could not start a request";
      Complete(std::move(t));
      continue;
    }
    running.emplace(curl, std::move(t));
  }
}

void HttpEngine::Impl::FinishDone() {
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    // Both values are read before curl_multi_remove_handle, which invalidates msg.
    CURL* curl = msg->easy_handle;
    CURLcode code = msg->data.result;
    auto it = running.find(curl);
    curl_multi_remove_handle(multi, curl);
    if (it == running.end()) {
      curl_easy_cleanup(curl);
      continue;
    }
    std::unique_ptr<Transfer> t = std::move(it->second);
    running.erase(it);
    HttpResponse& response = t->response;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    char* type = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type != nullptr)
      response.contentType = type;
    // A transport error outweighs the status: a time-out in the middle of a 200 body keeps status
    // 200 but leaves ok false and sets timedOut.
    if (code != CURLE_OK) {
      response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
      response.error = t->errorText[0] != 0 ? t->errorText : curl_easy_strerror(code);
    } else if (response.status < 200 || response.status > 299) {
      response.error = "HTTP " + std::to_string(response.status);
    } else {
      response.ok = true;
    }
    // Freed before Complete, because the handle still refers to the Transfer's buffers.
    curl_easy_cleanup(curl);
    Complete(std::move(t));
  }
}

// A wakeup sent while the loop is busy makes the next poll return at once, so a new request or a
// stop does not wait out the full second.
void HttpEngine::Impl::Loop() {
  for (;;) {
    {
      std::lock_guard lock(mutex);
      if (stopping) return;
    }
    StartQueued();
    int still = 0;
    curl_multi_perform(multi, &still);
    FinishDone();
    // Sleeps until a socket is ready, a time-out is due, or Submit/Shutdown wake it.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
}

HttpEngine::HttpEngine() : impl_(std::make_shared<Impl>()) {
  Impl& s = *impl_;
  s.globalInit = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  if (s.globalInit) s.multi = curl_multi_init();
  // An engine that failed to start is never listed as active, and its Enqueue refuses requests
  // because multi is null.
  if (s.multi == nullptr) {
    Log::Error(
        "The HTTP engine could not start (libcurl failed to initialize); web requests fail.");
  } else {
    // The raw pointer is enough: Shutdown joins the thread before impl_ is released.
    s.thread = std::thread([impl = impl_.get()] { impl->Loop(); });
    std::lock_guard lock(activeMutex);
    Active().push_back(impl_);
  }
}

HttpEngine::~HttpEngine() {
  Shutdown();
}

bool HttpEngine::Submit(HttpRequest request, Done done) {
  return impl_->Enqueue(std::move(request), std::move(done));
}

int HttpEngine::InFlight() const {
  return impl_->inFlight.load();
}

void HttpEngine::Shutdown() {
  Impl& s = *impl_;
  {
    // Leaves the active list first, so that new requests go to an older engine if there is one.
    std::lock_guard lock(activeMutex);
    std::erase(Active(), impl_);
  }
  {
    std::lock_guard lock(s.mutex);
    // A second call, such as the destructor's after an explicit Shutdown, ends here.
    if (s.stopping) return;
    s.stopping = true;
  }
  if (s.multi != nullptr) curl_multi_wakeup(s.multi);
  if (s.thread.joinable()) s.thread.join();
  // stopping is set: no Enqueue touches the queue any more, and the thread is gone, so what it
  // left is ours without a lock (a completion may even submit again: it is refused).
  // Every caller hears back once.
  for (auto& [curl, t] : s.running) {
    curl_multi_remove_handle(s.multi, curl);
    curl_easy_cleanup(curl);
    // Drops any partial status and body, so a cancelled request looks the same however far it got.
    t->response = HttpResponse{};
    t->response.error = kCancelled;
    s.Complete(std::move(t));
  }
  s.running.clear();
  std::deque<std::unique_ptr<Transfer>> queued;
  queued.swap(s.queued);
  for (auto& t : queued) {
    t->response.error = kCancelled;
    s.Complete(std::move(t));
  }
  // Comes after all easy handles have been removed, and before the global cleanup.
  if (s.multi != nullptr) curl_multi_cleanup(s.multi);
  s.multi = nullptr;
  if (s.globalInit) curl_global_cleanup();
  s.globalInit = false;
}

bool HttpEngine::SubmitToActive(HttpRequest request, Done done) {
  std::shared_ptr<Impl> impl;
  {
    std::lock_guard lock(activeMutex);
    if (Active().empty()) return false;
    impl = Active().back();  // kept alive by the pointer even if its owner shuts it down now
  }
  // Runs outside activeMutex. If Shutdown gets in between, Enqueue sees stopping and returns
  // false.
  return impl->Enqueue(std::move(request), std::move(done));
}

bool HttpEngine::AnyActive() {
  std::lock_guard lock(activeMutex);
  return !Active().empty();
}

}  // namespace engine::net
