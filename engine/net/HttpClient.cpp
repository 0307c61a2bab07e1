#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/MainThread.h"

namespace engine::net {
namespace {

std::atomic<int> inFlight{0};

void EnsureGlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

}  // namespace

HttpResponse HttpClient::Perform(const HttpRequest& request) {
  EnsureGlobalInit();
  HttpResponse response;
  if (request.url.empty()) {
    response.error = "empty URL";
    return response;
  }
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    response.error = "could not create a request";
    return response;
  }
  char errorText[CURL_ERROR_SIZE] = {0};
  curl_slist* headers = nullptr;
  for (const auto& line : request.headers) headers = curl_slist_append(headers, line.c_str());

  curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs must not raise signals in threads
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMs));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
  if (request.method == "HEAD") curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
  if (headers != nullptr) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

  CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
  char* type = nullptr;
  if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type != nullptr) {
    response.contentType = type;
  }
  if (code != CURLE_OK) {
    response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    response.error = errorText[0] != 0 ? errorText : curl_easy_strerror(code);
  } else if (response.status < 200 || response.status > 299) {
    response.error = "HTTP " + std::to_string(response.status);
  } else {
    response.ok = true;
  }
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return response;
}

void HttpClient::Send(HttpRequest request, Completion onDone) {
  ++inFlight;
  std::thread([request = std::move(request), onDone = std::move(onDone)]() mutable {
    HttpResponse response = Perform(request);
    MainThread::Post([onDone = std::move(onDone), response = std::move(response)]() mutable {
      --inFlight;
      if (onDone) onDone(std::move(response));
    });
  }).detach();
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
