/*
 * Sends requests to a small local server and checks the status, body, error and timeout flag that
 * come back. Two paths are covered: Send delivers its response through the main-thread queue,
 * which the helper has to pump, while Perform blocks and returns the response directly. Each test
 * keeps an HttpEngine alive for its whole length, since requests need one running.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>
#include <thread>

#include "engine/MainThread.h"
#include "engine/net/HttpEngine.h"
#include "support/LocalHttpServer.h"

namespace {

using engine::net::HttpClient;
using engine::net::HttpRequest;
using engine::net::HttpResponse;
using testsupport::HttpRoute;
using testsupport::LocalHttpServer;

// Pumps the main-thread queue until the completion has run (bounded, so a bug fails the test).
HttpResponse SendAndWait(HttpRequest request) {
  // Binding comes before the send, so the completion is queued for the thread that pumps below. It
  // then writes the result on this same thread, and no lock is needed.
  engine::MainThread::BindToCurrentThread();
  std::optional<HttpResponse> result;
  HttpClient::Send(std::move(request), [&](HttpResponse r) { result = std::move(r); });
  // Ten seconds is well above the longest request timeout used here, 2000 ms, so a request that
  // times out still reports before the loop gives up.
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!result && std::chrono::steady_clock::now() < giveUp) {
    engine::MainThread::RunPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // An ASSERT would not compile in a function that returns a value, so a missing answer is
  // recorded here and a default response is returned.
  EXPECT_TRUE(result.has_value()) << "the completion never reached the main thread";
  return result.value_or(HttpResponse{});
}

// One row of the table: what the server does, how long the client waits, and the three response
// fields expected.
struct Case {
  const char* name;
  HttpRoute route;
  int timeoutMs;
  bool ok;
  long status;
  bool timedOut;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class HttpClientAnswers : public ::testing::TestWithParam<Case> {};

TEST_P(HttpClientAnswers, ReportsStatusBodyAndTimeoutAsTheServerBehaves) {
  engine::net::HttpEngine http;  // the network thread an Engine would own
  const Case& c = GetParam();
  LocalHttpServer server;
  server.Route("/thing", c.route);
  HttpRequest request;
  request.url = server.Url("/thing");
  request.timeoutMs = c.timeoutMs;
  HttpResponse response = SendAndWait(request);
  EXPECT_EQ(response.ok, c.ok);
  EXPECT_EQ(response.status, c.status);
  EXPECT_EQ(response.timedOut, c.timedOut);
  if (c.ok) {
    EXPECT_EQ(response.body, c.route.body);
  } else {
    // A failed request must explain itself, even when the server did answer, as with 404 and 500.
    EXPECT_FALSE(response.error.empty());
  }
}

// An error status keeps its number but is not ok. Without an answer in time the status stays 0:
// "Slow" replies after 1500 ms against a 200 ms timeout. The names become test name suffixes, so
// they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Servers, HttpClientAnswers,
    ::testing::Values(
        Case{"Fast", {200, R"({"identifier":"gdpr"})"}, 2000, true, 200, false},
        Case{"NotJson", {200, "<html>hello</html>", "text/html"}, 2000, true, 200, false},
        Case{"NotFound", {404, "missing"}, 2000, false, 404, false},
        Case{"ServerError", {500, "{}"}, 2000, false, 500, false},
        Case{"Slow", {200, "late", "text/plain", 1500}, 200, false, 0, true},
        Case{"NeverAnswers", {200, "", "text/plain", 0, true}, 200, false, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HttpClient, FailsCleanlyWhenNothingListens) {
  engine::net::HttpEngine http;  // the network thread an Engine would own
  int port;
  {
    LocalHttpServer server;  // take a free port, then close it
    port = server.Port();
  }
  HttpRequest request;
  request.url = "http://127.0.0.1:" + std::to_string(port) + "/";
  request.timeoutMs = 2000;
  HttpResponse response = SendAndWait(request);
  EXPECT_FALSE(response.ok);
  // No HTTP answer arrived, so there is no status to report.
  EXPECT_EQ(response.status, 0);
  EXPECT_FALSE(response.error.empty());
}

TEST(HttpClient, HeadReportsContentTypeWithoutBodyAndBlockingFormWorksOffTheMainThread) {
  engine::net::HttpEngine http;  // the network thread an Engine would own
  LocalHttpServer server;
  server.Route("/page", {200, "<html></html>", "text/html"});
  HttpRequest request;
  request.url = server.Url("/page");
  request.method = "HEAD";
  request.headers = {"Accept: text/html"};
  HttpResponse response;
  // Joining at once makes the write to the response visible here before it is read.
  std::thread([&] { response = HttpClient::Perform(request); }).join();
  EXPECT_TRUE(response.ok);
  EXPECT_EQ(response.contentType, "text/html");
  EXPECT_TRUE(response.body.empty());
  // Exactly one request arrived, so the client did not follow the HEAD with a GET.
  EXPECT_EQ(server.Requests(), std::vector<std::string>{"HEAD /page"});
}

TEST(HttpClient, RejectsAnEmptyOrForeignSchemeUrlWithoutCrashing) {
  engine::net::HttpEngine http;  // the network thread an Engine would own
  // The second address names a local file, which must be refused rather than read and returned as
  // a body.
  for (const char* url : {"", "file:///etc/passwd", "not a url"}) {
    HttpRequest request;
    request.url = url;
    request.timeoutMs = 500;
    HttpResponse response = HttpClient::Perform(request);
    EXPECT_FALSE(response.ok) << url;
    EXPECT_FALSE(response.error.empty()) << url;
  }
}

}  // namespace
