#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/net/HttpEngine.h"
#include "services/consent/lookup/GoogleRegulationLookupService.h"
#include "services/consent/lookup/UserLookupRegulationLookupService.h"
#include "support/LocalHttpServer.h"

namespace {

using namespace CorvellaGames::DataUsageConsent;
using testsupport::HttpRoute;
using testsupport::LocalHttpServer;

// The waiting thread is also the bound main thread, so work posted to it runs only because this
// loop calls RunPending. The 10 second limit ends the loop if the task never completes, and the
// expectation then fails.
Area Await(const engine::Task<Area>& task) {
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!task.IsDone() && std::chrono::steady_clock::now() < giveUp) {
    engine::MainThread::RunPending();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(task.IsDone());
  return task.Result();
}

// Safe is the answer both to an understood reply with another regulation and to a failure, so
// logsError is what tells the two apart.
struct Case {
  const char* name;
  HttpRoute route;
  Area area;
  bool logsError;
};

class UserLookupAnswers : public ::testing::TestWithParam<Case> {};

TEST_P(UserLookupAnswers, MapTheRegulationToAnAreaAndEveryFailureToSafe) {
  engine::net::HttpEngine http;  // the network thread an Engine would own
  engine::MainThread::BindToCurrentThread();
  const Case& c = GetParam();
  LocalHttpServer server;
  server.Route(UserLookupRegulationLookupService::kPath, c.route);
  UserLookupRegulationLookupService lookup;
  lookup.host = "http://127.0.0.1:" + std::to_string(server.Port());
  // Opened before the request so that an error logged while the reply is handled is caught.
  engine::LogCapture log;
  EXPECT_EQ(Await(lookup.GetResultAsync()), c.area);
  // Compared with the flag instead of expected true, so the quiet cases also prove that nothing
  // was logged.
  EXPECT_EQ(log.Contains(engine::LogChannel::Error, "Error while fetching data regulation"),
            c.logsError);
  EXPECT_EQ(lookup.Result, c.area);
}

// "gdpr" maps to EuropeEconomicArea but "GDPR" to Safe, so the match is case-sensitive. A null
// body or an empty identifier is quiet, while an array or a numeric identifier is an error.
// NotFound carries a valid gdpr body to show that the status outweighs the content.
INSTANTIATE_TEST_SUITE_P(
    Bodies, UserLookupAnswers,
    ::testing::Values(
        Case{"Gdpr",
             {200, R"({"identifier":"gdpr","country":"DE","ageGateLimit":16})"},
             Area::EuropeEconomicArea,
             false},
        Case{"Ccpa",
             {200, R"({"identifier":"ccpa","country":"US","region":"CA"})"},
             Area::California,
             false},
        Case{"OtherCase", {200, R"({"identifier":"GDPR"})"}, Area::Safe, false},
        Case{"OtherRegulation", {200, R"({"identifier":"lgpd","extra":[1,2]})"}, Area::Safe, false},
        Case{"EmptyIdentifier", {200, R"({"identifier":""})"}, Area::Safe, false},
        Case{"NullBody", {200, "null"}, Area::Safe, false},
        Case{"NotJson", {200, "<html>captive portal</html>", "text/html"}, Area::Safe, true},
        Case{"WrongKind", {200, R"({"identifier":42})"}, Area::Safe, true},
        Case{"JsonArray", {200, "[]"}, Area::Safe, true},
        Case{"NotFound", {404, R"({"identifier":"gdpr"})"}, Area::Safe, true},
        Case{"ServerError", {503, ""}, Area::Safe, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GoogleRegulationLookup, ReadsTheEeaFlag) {
  engine::net::HttpEngine http;  // the network thread an Engine would own
  engine::MainThread::BindToCurrentThread();
  const std::pair<const char*, Area> bodies[] = {
      {R"({"is_request_in_eea_or_unknown":true})", Area::EuropeEconomicArea},
      {R"({"is_request_in_eea_or_unknown":false})", Area::Safe},
      {R"({"something_else":true})", Area::Safe},
  };
  // A new server and lookup for each body, so no round can be answered from an earlier result.
  for (const auto& [body, area] : bodies) {
    LocalHttpServer server;
    server.Route(GoogleRegulationLookupService::kPath, {200, body});
    GoogleRegulationLookupService lookup;
    lookup.host = "http://127.0.0.1:" + std::to_string(server.Port());
    EXPECT_EQ(Await(lookup.GetResultAsync()), area) << body;
  }
}

TEST(RegulationLookup, AnswersASecondCallFromTheKeptResultWithoutARequest) {
  engine::net::HttpEngine http;  // the network thread an Engine would own
  engine::MainThread::BindToCurrentThread();
  LocalHttpServer server;
  server.Route(UserLookupRegulationLookupService::kPath, {200, R"({"identifier":"ccpa"})"});
  UserLookupRegulationLookupService lookup;
  lookup.host = "http://127.0.0.1:" + std::to_string(server.Port());
  auto first = lookup.GetResultAsync();
  auto again = lookup.GetResultAsync();  // while the first is under way: no second request
  EXPECT_EQ(Await(first), Area::California);
  EXPECT_EQ(Await(again), Area::California);
  auto later = lookup.GetResultAsync();
  EXPECT_TRUE(later.IsDone());
  EXPECT_EQ(later.Result(), Area::California);
  // One request covers all three calls: the first, the one made while it was under way and the one
  // made after it.
  EXPECT_EQ(server.RequestCount(UserLookupRegulationLookupService::kPath), 1);
}

TEST(RegulationLookup, ADeadHostGivesSafeAndIsNotRetried) {
  engine::net::HttpEngine http;  // the network thread an Engine would own
  engine::MainThread::BindToCurrentThread();
  int port;
  {
    // The server is destroyed at the end of this block, which leaves a port number with no server
    // of this test behind it.
    LocalHttpServer server;
    port = server.Port();
  }
  UserLookupRegulationLookupService lookup;
  lookup.host = "http://127.0.0.1:" + std::to_string(port);
  EXPECT_EQ(Await(lookup.GetResultAsync()), Area::Safe);
  // Done on return, without pumping: the Safe that came from a failure is kept like any other
  // result.
  EXPECT_TRUE(lookup.GetResultAsync().IsDone());
}

}  // namespace
