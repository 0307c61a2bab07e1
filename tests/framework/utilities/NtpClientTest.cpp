/*
 * Tests the NTP client, and the synchronized clock built on it, mostly against a UDP responder on
 * loopback whose reply bytes the test chooses. ServerReply builds a valid packet, NtpResponder
 * serves it once from its own thread, and Local points the settings at its port. The responder
 * stores the request before it replies, so a test reads Request() after a query has succeeded.
 * DateTimeUtility keeps its state in statics, so the order of failed and good queries matters
 * there.
 */
#include "framework/utilities/NtpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "framework/utilities/DateTimeUtility.h"
#include "framework/utilities/SettingsAssets.h"

using namespace CorvellaGames::Kitsmith::Utilities;

namespace {

// A one-request UDP responder on 127.0.0.1: answers the first datagram with what `answer`
// makes of the request, or stays silent when that is empty. It records the request it saw.
class NtpResponder {
 public:
  using Answer = std::function<std::vector<uint8_t>(const std::vector<uint8_t>& request)>;

  // Answers with `reply`, its originate time set to the request's transmit time, as a server
  // does; an empty reply stays silent.
  explicit NtpResponder(std::vector<uint8_t> reply)
      : NtpResponder(Answer([reply](const std::vector<uint8_t>& request) {
          // The lambda is not mutable, so its captured reply is const and the edit needs a copy.
          auto r = reply;
          // The copy reads request bytes 40 to 47 and writes reply bytes 24 to 31, hence the sizes
          // 48 and 32. A shorter reply goes out as it is.
          if (r.size() >= 32 && request.size() >= 48)
            std::copy(request.begin() + 40, request.begin() + 48, r.begin() + 24);
          return r;
        })) {}
  explicit NtpResponder(Answer answer) : answer_(std::move(answer)) {
    fd_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below, so tests do not
    // collide on a fixed number.
    addr.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    socklen_t len = sizeof(addr);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started last, since Serve uses the socket and the answer function. The socket is bound by
    // now, so a query sent before the thread reaches poll waits in its buffer.
    thread_ = std::thread([this] { Serve(); });
  }
  ~NtpResponder() {
    // The join has to come before the close, because Serve may still be using the socket.
    thread_.join();
    ::close(fd_);
  }
  uint16_t Port() const { return port_; }
  std::vector<uint8_t> Request() const { return request_; }

 private:
  void Serve() {
    pollfd wait{fd_, POLLIN, 0};
    // The two-second limit ends the thread when no query arrives; without it the destructor's join
    // would block for good.
    if (::poll(&wait, 1, 2000) <= 0) return;
    std::vector<uint8_t> buffer(512);
    sockaddr_in from{};
    socklen_t len = sizeof(from);
    ssize_t got =
        ::recvfrom(fd_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &len);
    if (got > 0) request_.assign(buffer.begin(), buffer.begin() + got);
    auto reply = answer_(request_);
    if (!reply.empty())
      ::sendto(fd_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), len);
  }

  Answer answer_;
  std::vector<uint8_t> request_;
  int fd_ = -1;
  uint16_t port_ = 0;
  std::thread thread_;
};

// A synchronized server's reply (leap indicator 0, version 3, stratum 1) with the given
// transmit time; the originate time is zero.
std::vector<uint8_t> ServerReply(uint32_t seconds, uint32_t fraction, uint8_t mode = 4) {
  std::vector<uint8_t> reply(48, 0);
  // For mode 4 this gives 0x1C: leap indicator 0 in the top two bits, version 3 in the next three,
  // the mode in the low three.
  reply[0] = static_cast<uint8_t>(0x18 | mode);  // version 3, the given mode
  reply[1] = 1;                                  // stratum 1: a primary server
  // Network byte order, highest byte first: seconds in bytes 40 to 43, the fraction in 44 to 47.
  // Seconds of 2 become 0, 0, 0, 2.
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
  // The fraction counts in units of 1/2^32 s: 0x80000000 is half a second, so 2500 ms. 0xFFFFFFFF
  // is just under a full second and is cut to 999 ms, not rounded up to 3000.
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
  // One byte below the packet size; the error must name the 48 bytes required.
  shortReply.resize(47);
  EXPECT_FALSE(NtpClient::ParseReply(shortReply, &error));
  EXPECT_NE(error.find("48"), std::string::npos);
  // Mode 3 marks a client's request, so a packet of that kind is not taken as an answer.
  EXPECT_FALSE(NtpClient::ParseReply(ServerReply(5, 0, 3), &error));
  EXPECT_FALSE(NtpClient::ParseReply(ServerReply(0, 0), &error));
}

TEST(NtpClient, QueriesAResponderOnLoopbackWithTheClientRequest) {
  // The seconds lie above 2^31, so they must be read as unsigned. The fraction 0x40000000 is a
  // quarter of a second, the 250 ms expected below.
  NtpResponder responder(ServerReply(4200000000u, 0x40000000u));
  NtpResult result = NtpClient::Query(Local(responder.Port()));
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(result.millisecondsSince1900, 4200000000ull * 1000 + 250);
  auto request = responder.Request();
  ASSERT_EQ(request.size(), 48u);
  // 0x1B is leap indicator 0, version 3 and mode 3, the client mode.
  EXPECT_EQ(request[0], 0x1B);
}

TEST(NtpClient, FailsOnAShortReplyAndWhenNoReplyComesInTime) {
  {
    auto reply = ServerReply(4200000000u, 0);
    // At 20 bytes the reply is too short to hold an originate time, so the responder sends it
    // unedited.
    reply.resize(20);
    NtpResponder responder(reply);
    NtpResult result = NtpClient::Query(Local(responder.Port()));
    EXPECT_FALSE(result.ok);
  }
  {
    // The responder still receives the query, so its thread ends without waiting out its own
    // limit; only the client has to time out.
    NtpResponder silent(std::vector<uint8_t>{});
    auto start = std::chrono::steady_clock::now();
    NtpResult result = NtpClient::Query(Local(silent.Port(), 100));
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("no NTP reply"), std::string::npos);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  }
}

TEST(NtpClient, QueryTrustsOnlyASynchronizedServerAnsweringOurRequestWithARecentTime) {
  // Taken from the client's own limit, so the cases move along with it. The recent time lies one
  // day, 86400 s, after it.
  const uint64_t earliestSeconds = NtpClient::EarliestMillisecondsSince1900() / 1000;
  const auto recent = static_cast<uint32_t>(earliestSeconds + 86400);
  using Request = std::vector<uint8_t>;
  // Makes a reply acceptable by copying the request's transmit time into its originate field. Most
  // refused cases start from this and then spoil one field, so the expected error points at that
  // field.
  auto echo = [](std::vector<uint8_t> reply, const Request& request) {
    std::copy(request.begin() + 40, request.begin() + 48, reply.begin() + 24);
    return reply;
  };
  struct Case {
    const char* name;
    std::function<std::vector<uint8_t>(const Request&)> answer;
    bool ok;
    const char* reason;  // part of the error when refused
  } cases[] = {
      {"good", [&](const Request& q) { return echo(ServerReply(recent, 0), q); }, true, ""},
      {"first second of the build year",
       [&](const Request& q) {
         return echo(ServerReply(static_cast<uint32_t>(earliestSeconds), 0), q);
       },
       true, ""},
      {"stratum 15",
       [&](const Request& q) {
         auto r = echo(ServerReply(recent, 0), q);
         // The highest stratum that is accepted; 16 below is refused.
         r[1] = 15;
         return r;
       },
       true, ""},
      {"kiss-of-death: stratum 0, 5 s",
       [&](const Request& q) {
         auto r = echo(ServerReply(5, 0), q);
         // The time of 5 s is too old as well, yet the expected error is about the stratum, so the
         // stratum has to be checked before the time.
         r[1] = 0;
         return r;
       },
       false, "stratum 0"},
      {"stratum 0 with a recent time",
       [&](const Request& q) {
         auto r = echo(ServerReply(recent, 0), q);
         r[1] = 0;
         return r;
       },
       false, "stratum 0"},
      {"stratum 16",
       [&](const Request& q) {
         auto r = echo(ServerReply(recent, 0), q);
         r[1] = 16;
         return r;
       },
       false, "stratum"},
      {"leap indicator 3",
       [&](const Request& q) {
         auto r = echo(ServerReply(recent, 0), q);
         // Sets the top two bits, turning 0x1C into 0xDC: leap indicator 3, a server whose clock
         // is not synchronized.
         r[0] |= 0xC0;
         return r;
       },
       false, "not synchronized"},
      {"originate time zero", [&](const Request&) { return ServerReply(recent, 0); }, false,
       "originate"},
      {"originate time off by one",
       [&](const Request& q) {
         auto r = echo(ServerReply(recent, 0), q);
         // Byte 31 is the last one of the originate time, so the comparison must cover the field
         // down to its lowest bit.
         r[31] ^= 1;
         return r;
       },
       false, "originate"},
      {"seconds 0, fraction 1", [&](const Request& q) { return echo(ServerReply(0, 1), q); }, false,
       "before"},
      {"a second before the build year",
       [&](const Request& q) {
         // The last fraction of the second before the limit, the counterpart of the accepted first
         // second above.
         return echo(ServerReply(static_cast<uint32_t>(earliestSeconds - 1), 0xFFFFFFFFu), q);
       },
       false, "before"},
      {"48 random bytes with mode 4",
       [&](const Request&) {
         // The fixed seed gives the same bytes on each run, so the result is repeatable.
         std::mt19937 random(20330101);
         std::vector<uint8_t> r(48);
         for (auto& b : r) b = static_cast<uint8_t>(random());
         // Keeps the version bits, clears the leap indicator and sets mode 4. With stratum 2 the
         // header passes, which leaves the originate time to refuse the packet.
         r[0] = static_cast<uint8_t>((r[0] & 0x38) | 4);
         r[1] = 2;
         return r;
       },
       false, "originate"},
  };
  for (const auto& c : cases) {
    // A responder answers one datagram only, so each case gets its own.
    NtpResponder responder{NtpResponder::Answer(c.answer)};
    NtpResult result = NtpClient::Query(Local(responder.Port()));
    EXPECT_EQ(result.ok, c.ok) << c.name << ": " << result.error;
    if (!c.ok)
      EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.name << ": " << result.error;
  }
}

TEST(NtpClient, EachQuerySendsARandomTransmitTime) {
  auto transmit = [](const std::vector<uint8_t>& request) {
    // Bytes 40 to 47 hold the transmit time, the value a server has to send back as the originate
    // time.
    return std::vector<uint8_t>(request.begin() + 40, request.begin() + 48);
  };
  NtpResponder first(ServerReply(4200000000u, 0));
  ASSERT_TRUE(NtpClient::Query(Local(first.Port())).ok);
  NtpResponder second(ServerReply(4200000000u, 0));
  ASSERT_TRUE(NtpClient::Query(Local(second.Port())).ok);
  ASSERT_EQ(first.Request().size(), 48u);
  EXPECT_NE(transmit(first.Request()), std::vector<uint8_t>(8, 0));
  EXPECT_NE(transmit(first.Request()), transmit(second.Request()));
}

TEST(NtpClient, ResolvesIPv4AddressesOnly) {
  // "localhost" reaches the IPv4 responder; an IPv6-only address is refused at resolution
  // instead of being read as an IPv4 address.
  NtpResponder responder(ServerReply(4200000000u, 0));
  NtpSettings byName = Local(responder.Port());
  byName.host = "localhost";
  NtpResult result = NtpClient::Query(byName);
  EXPECT_TRUE(result.ok) << result.error;

  // Resolution fails before anything is sent, so nothing has to listen on this port.
  NtpSettings v6 = Local(123, 100);
  v6.host = "::1";
  NtpResult refused = NtpClient::Query(v6);
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.error.find("cannot resolve ::1"), std::string::npos) << refused.error;
}

TEST(NtpClient, KeepsTheReceiveTimeOutInRange) {
  // Both ends of the range are kept as they are, 10 and 60000; 60001 and the int extremes are
  // moved to the nearer end.
  struct Case {
    int ms, kept;
  } cases[] = {{-1, 10},       {0, 10},        {10, 10},           {3000, 3000},
               {60000, 60000}, {60001, 60000}, {INT32_MAX, 60000}, {INT32_MIN, 10}};
  for (const auto& c : cases) EXPECT_EQ(NtpSettings::ClampReceiveTimeoutMs(c.ms), c.kept) << c.ms;

  // A negative time-out waits the shortest time instead of failing at once without a wait.
  NtpResponder responder(ServerReply(4200000000u, 0));
  // -5 becomes 10 ms, and the responder may or may not answer within that. Either outcome passes,
  // but a failure has to name the 10 ms actually waited.
  NtpResult result = NtpClient::Query(Local(responder.Port(), -5));
  EXPECT_TRUE(result.ok || result.error.find("10 ms") != std::string::npos) << result.error;
}

TEST(NtpClient, FailsWhenTheHostDoesNotResolve) {
  NtpSettings s = Local(123);
  // The .invalid top-level domain is reserved and is never given real hosts.
  s.host = "no-such-host.invalid";
  EXPECT_FALSE(NtpClient::Query(s).ok);
}

TEST(DateTimeUtility, FailedQueryLogsAndKeepsTheDeviceClockThenAGoodOneSyncs) {
  engine::LogCapture capture;
  {
    NtpResponder silent(std::vector<uint8_t>{});
    // get() blocks until the query has ended, so the responder stays in scope for the whole of it.
    EXPECT_FALSE(DateTimeUtility::Start(Local(silent.Port(), 50)).get());
  }
  // Synced() is static state, so this holds only as long as no earlier test in the process has
  // synchronized the clock.
  EXPECT_FALSE(DateTimeUtility::Synced());
  EXPECT_TRUE(
      capture.Contains(engine::LogChannel::Error, "DateTimeUtility: Failed to get NTP time."));
  auto device = std::chrono::system_clock::now();
  EXPECT_LT(std::chrono::abs(DateTimeUtility::UtcNow() - device), std::chrono::seconds(1));

  // 2030-01-01 00:00:00 UTC in NTP seconds.
  constexpr uint32_t k2030 = 1893456000u + 2208988800u;
  engine::MainThread::RunPending();  // the failed query's SyncCompleted(false)
  std::vector<bool> completed;
  // Added after the queue was drained; otherwise the failed query's result would be recorded too
  // and the list would read false, true.
  DateTimeUtility::SyncCompleted().Add([&](bool synced) { completed.push_back(synced); });
  // The sum is 4102444800, which still fits the unsigned 32-bit seconds field.
  NtpResponder responder(ServerReply(k2030, 0));
  EXPECT_TRUE(DateTimeUtility::Start(Local(responder.Port())).get());
  EXPECT_TRUE(DateTimeUtility::Synced());
  auto now = DateTimeUtility::UtcNow();
  auto expected = std::chrono::system_clock::from_time_t(1893456000);
  EXPECT_GE(now, expected);
  // The clock runs on from the synchronized time, so the two seconds leave room for the query and
  // the calls in between.
  EXPECT_LT(now - expected, std::chrono::seconds(2));
  // The query's completion is delivered only when pending main-thread work runs, so the list is
  // checked after this call.
  engine::MainThread::RunPending();
  EXPECT_EQ(completed, std::vector<bool>{true});
}

TEST(DateTimeUtility, FromNtpMillisecondsCountsFrom1900) {
  // 1970 begins 2208988800 s after 1900, so only the extra 1500 ms remain after the Unix epoch.
  auto t = DateTimeUtility::FromNtpMilliseconds(2208988800ull * 1000 + 1500);
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count(),
            1500);
}

TEST(DateTimeUtility, LoadSettingsKeepsTheReceiveTimeOutInASaneRange) {
  // Values are seconds: 2.5 gives 2500 ms, and 1e300 ends at the upper limit instead of
  // overflowing an int. The quoted 5 is a string, not a number, so 3000 ms is used and not 5000.
  struct Case {
    const char* value;
    int ms;
  } cases[] = {{"2.5", 2500},  {"-3", 10},        {"0", 10},      {"1e300", 60000},
               {"-1e300", 10}, {"100000", 60000}, {"\"5\"", 3000}};
  for (const auto& c : cases) {
    std::string text =
        std::string(R"({"Host":"127.0.0.1","ReceiveTimeoutSeconds":)") + c.value + "}";
    auto previous =
        SettingsAssets::SetReader([text](std::string_view path) -> std::optional<std::string> {
          if (path == "Config/DateTimeUtilityConfig") return text;
          return std::nullopt;
        });
    NtpSettings settings = DateTimeUtility::LoadSettings();
    // The reader is static, so the previous one goes back before the checks and the next case
    // starts from it.
    SettingsAssets::SetReader(previous);
    EXPECT_EQ(settings.receiveTimeoutMs, c.ms) << c.value;
    EXPECT_EQ(settings.host, "127.0.0.1");
  }
}
