#include "framework/utilities/NtpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "framework/utilities/DateTimeUtility.h"

using namespace CorvellaGames::Kitsmith::Utilities;

namespace {

// A one-request UDP responder on 127.0.0.1: answers the first datagram with `reply`, or
// stays silent when `reply` is empty. It records the request it saw.
class NtpResponder {
 public:
  explicit NtpResponder(std::vector<uint8_t> reply) : reply_(std::move(reply)) {
    fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    socklen_t len = sizeof(addr);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~NtpResponder() {
    thread_.join();
    ::close(fd_);
  }
  uint16_t Port() const { return port_; }
  std::vector<uint8_t> Request() const { return request_; }

 private:
  void Serve() {
    pollfd wait{fd_, POLLIN, 0};
    if (::poll(&wait, 1, 2000) <= 0) return;
    std::vector<uint8_t> buffer(512);
    sockaddr_in from{};
    socklen_t len = sizeof(from);
    ssize_t got =
        ::recvfrom(fd_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &len);
    if (got > 0) request_.assign(buffer.begin(), buffer.begin() + got);
    if (!reply_.empty())
      ::sendto(fd_, reply_.data(), reply_.size(), 0, reinterpret_cast<sockaddr*>(&from), len);
  }

  std::vector<uint8_t> reply_;
  std::vector<uint8_t> request_;
  int fd_ = -1;
  uint16_t port_ = 0;
  std::thread thread_;
};

std::vector<uint8_t> ServerReply(uint32_t seconds, uint32_t fraction, uint8_t mode = 4) {
  std::vector<uint8_t> reply(48, 0);
  reply[0] = static_cast<uint8_t>(0x18 | mode);  // version 3, the given mode
  for (int i = 0; i < 4; ++i) {
    reply[40 + i] = static_cast<uint8_t>(seconds >> (24 - 8 * i));
    reply[44 + i] = static_cast<uint8_t>(fraction >> (24 - 8 * i));
  }
  return reply;
}

NtpSettings Local(uint16_t port, int timeoutMs = 2000) {
  NtpSettings s;
  s.host = "127.0.0.1";
  s.port = port;
  s.receiveTimeoutMs = timeoutMs;
  return s;
}

}  // namespace

TEST(NtpClient, ReadsTheTransmitTimeInWholeMilliseconds) {
  struct Case {
    uint32_t seconds, fraction;
    uint64_t ms;
  } cases[] = {{2, 0x80000000u, 2500}, {2, 0xFFFFFFFFu, 2999}, {1, 0, 1000}};
  for (const auto& c : cases) {
    auto reply = ServerReply(c.seconds, c.fraction);
    EXPECT_EQ(NtpClient::ParseReply(reply, nullptr), c.ms) << c.seconds << "/" << c.fraction;
  }
}

TEST(NtpClient, RefusesShortClientModeAndZeroTimeReplies) {
  std::string error;
  auto shortReply = ServerReply(5, 0);
  shortReply.resize(47);
  EXPECT_FALSE(NtpClient::ParseReply(shortReply, &error));
  EXPECT_NE(error.find("48"), std::string::npos);
  EXPECT_FALSE(NtpClient::ParseReply(ServerReply(5, 0, 3), &error));
  EXPECT_FALSE(NtpClient::ParseReply(ServerReply(0, 0), &error));
}

TEST(NtpClient, QueriesAResponderOnLoopbackWithTheClientRequest) {
  NtpResponder responder(ServerReply(3900000000u, 0x40000000u));
  NtpResult result = NtpClient::Query(Local(responder.Port()));
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.millisecondsSince1900, 3900000000ull * 1000 + 250);
  auto request = responder.Request();
  ASSERT_EQ(request.size(), 48u);
  EXPECT_EQ(request[0], 0x1B);
}

TEST(NtpClient, FailsOnAShortReplyAndWhenNoReplyComesInTime) {
  {
    auto reply = ServerReply(3900000000u, 0);
    reply.resize(20);
    NtpResponder responder(reply);
    NtpResult result = NtpClient::Query(Local(responder.Port()));
    EXPECT_FALSE(result.ok);
  }
  {
    NtpResponder silent({});
    auto start = std::chrono::steady_clock::now();
    NtpResult result = NtpClient::Query(Local(silent.Port(), 100));
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("no NTP reply"), std::string::npos);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  }
}

TEST(NtpClient, FailsWhenTheHostDoesNotResolve) {
  NtpSettings s = Local(123);
  s.host = "no-such-host.invalid";
  EXPECT_FALSE(NtpClient::Query(s).ok);
}

TEST(DateTimeUtility, FailedQueryLogsAndKeepsTheDeviceClockThenAGoodOneSyncs) {
  engine::LogCapture capture;
  {
    NtpResponder silent({});
    EXPECT_FALSE(DateTimeUtility::Start(Local(silent.Port(), 50)).get());
  }
  EXPECT_FALSE(DateTimeUtility::Synced());
  EXPECT_TRUE(
      capture.Contains(engine::LogChannel::Error, "DateTimeUtility: Failed to get NTP time."));
  auto device = std::chrono::system_clock::now();
  EXPECT_LT(std::chrono::abs(DateTimeUtility::UtcNow() - device), std::chrono::seconds(1));

  // 2030-01-01 00:00:00 UTC in NTP seconds.
  constexpr uint32_t k2030 = 1893456000u + 2208988800u;
  engine::MainThread::RunPending();  // the failed query's SyncCompleted(false)
  std::vector<bool> completed;
  DateTimeUtility::SyncCompleted().Add([&](bool synced) { completed.push_back(synced); });
  NtpResponder responder(ServerReply(k2030, 0));
  EXPECT_TRUE(DateTimeUtility::Start(Local(responder.Port())).get());
  EXPECT_TRUE(DateTimeUtility::Synced());
  auto now = DateTimeUtility::UtcNow();
  auto expected = std::chrono::system_clock::from_time_t(1893456000);
  EXPECT_GE(now, expected);
  EXPECT_LT(now - expected, std::chrono::seconds(2));
  engine::MainThread::RunPending();
  EXPECT_EQ(completed, std::vector<bool>{true});
}

TEST(DateTimeUtility, FromNtpMillisecondsCountsFrom1900) {
  auto t = DateTimeUtility::FromNtpMilliseconds(2208988800ull * 1000 + 1500);
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count(),
            1500);
}
