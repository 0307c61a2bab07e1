#include "engine/net/HttpEngine.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/app/Engine.h"
#include "engine/async/OutsideOperation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"
#include "support/LocalHttpServer.h"
#include "support/TestEngine.h"

namespace {

using engine::net::HttpClient;
using engine::net::HttpResponse;
using testsupport::HttpRoute;
using testsupport::LocalHttpServer;

// Records whether the answer reached it while it still existed.
struct Caller : engine::Component {
  static inline std::optional<HttpResponse> answer;
  static inline bool destroyed = false;
  void OnDestroy() override { destroyed = true; }
};

// At the end of a run a request still in flight is cancelled: its caller hears a failure while
// it still exists, nothing is called later, and no outside operation stays counted.
TEST(HttpEngine, ARequestInFlightAtShutdownFailsWhileItsCallerStillExists) {
  LocalHttpServer server;
  HttpRoute silent;
  silent.neverAnswer = true;
  server.Route("/slow", silent);
  Caller::answer.reset();
  Caller::destroyed = false;
  bool destroyedWhenAnswered = true;
  {
    sjtest::TestEngine engine;
    engine->Start();
    engine::GameObject::Create("caller")->AddComponent<Caller>();
    HttpClient::Get(server.Url("/slow"), 30000, [&](HttpResponse r) {
      destroyedWhenAnswered = Caller::destroyed;
      Caller::answer = std::move(r);
    });
    engine->RunFrames(3);
    EXPECT_EQ(HttpClient::InFlight(), 1);
    EXPECT_GE(engine::OutsideOperation::InFlight(), 1);
  }
  ASSERT_TRUE(Caller::answer.has_value());
  EXPECT_FALSE(Caller::answer->ok);
  EXPECT_NE(Caller::answer->error.find("cancelled"), std::string::npos) << Caller::answer->error;
  EXPECT_FALSE(destroyedWhenAnswered);
  EXPECT_EQ(HttpClient::InFlight(), 0);
  EXPECT_EQ(engine::OutsideOperation::InFlight(), 0);
}

// Once the engine has gone there is no network thread: a request is refused with an error in
// the log, its completion never runs, and the blocking form fails at once.
TEST(HttpEngine, WithoutAnEngineRequestsFailAndNeverCallBack) {
  ASSERT_FALSE(engine::net::HttpEngine::AnyActive());
  engine::LogCapture log;
  bool called = false;
  HttpClient::Get("http://127.0.0.1:9/none", 1000, [&](HttpResponse) { called = true; });
  engine::MainThread::RunPending();
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.Contains(engine::LogChannel::Error, "no HTTP engine is running"));
  engine::net::HttpRequest request;
  request.url = "http://127.0.0.1:9/none";
  HttpResponse r = HttpClient::Perform(request);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("no HTTP engine"), std::string::npos);
  EXPECT_EQ(engine::OutsideOperation::InFlight(), 0);
}

}  // namespace
