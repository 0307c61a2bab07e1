#include "framework/utilities/DateTimeUtility.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>

#include "engine/async/OutsideOperation.h"
#include "support/TestEngine.h"

namespace {

using CorvellaGames::Kitsmith::Utilities::DateTimeUtility;

// A UDP port on 127.0.0.1 that takes the query and never answers.
struct SilentServer {
  int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
  uint16_t port = 0;
  SilentServer() {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    port = ntohs(a.sin_port);
  }
  ~SilentServer() { ::close(fd); }
};

// The query is an outside answer: the game clock waits for it in real time, and the engine's
// shutdown joins its thread, so nothing of it runs after the engine is gone.
TEST(DateTimeUtility, TheQueryHoldsTheClockAndEndsWithTheEngine) {
  SilentServer server;
  CorvellaGames::Kitsmith::Utilities::NtpSettings settings;
  settings.host = "127.0.0.1";
  settings.port = server.port;
  settings.receiveTimeoutMs = 300;
  std::shared_future<bool> done;
  {
    // Measured from before the engine exists: a held frame lasts until a frame's length after
    // the one before began, so the first one after a slow start can pass at once. From here, six
    // held frames take at least 0.1 s; and a query that ended early did so at 0.3 s.
    auto start = std::chrono::steady_clock::now();
    sjtest::TestEngine engine;
    done = DateTimeUtility::Start(settings);
    EXPECT_GE(engine::OutsideOperation::InFlight(), 1);
    engine->RunSeconds(0.1);
    EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
              0.09);
  }
  ASSERT_EQ(done.wait_for(std::chrono::seconds(0)), std::future_status::ready);
  EXPECT_FALSE(done.get());
  EXPECT_EQ(engine::OutsideOperation::InFlight(), 0);
}

}  // namespace
