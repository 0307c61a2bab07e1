/*
 * Asks a time server for the current time with a single UDP exchange and gives back milliseconds
 * since 1900 or an error text. Query resolves the host, sends a request stamped with a random
 * transmit value, waits a bounded time for one datagram and passes it to CheckReply. That builds
 * on ParseReply, which judges the packet by itself, and adds the checks that need the request and
 * the build date. A failure at any stage ends the query; there is no retry.
 */
#include "framework/utilities/NtpClient.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>
#include <vector>

namespace CorvellaGames::Kitsmith::Utilities {
namespace {

constexpr uint8_t kServerMode = 4;
constexpr uint8_t kLeapAlarm = 3;  // leap indicator 3: the server's clock is not synchronized
constexpr uint8_t kMaxStratum = 15;

// The year of __DATE__ ("Mmm dd yyyy").
constexpr int BuildYear() {
  const char* date = __DATE__;
  int year = 0;
  for (int i = 7; i < 11; ++i) year = year * 10 + (date[i] - '0');
  return year;
}

// Days from 1970-01-01 to 1 January of `year` (proleptic Gregorian).
constexpr int64_t DaysFromUnixEpochToNewYear(int year) {
  // For 1973 this adds 365 + 365 + 366 = 1096 days, 1972 being a leap year.
  int64_t days = 0;
  for (int y = 1970; y < year; ++y)
    days += (y % 4 == 0 && (y % 100 != 0 || y % 400 == 0)) ? 366 : 365;
  return days;
}

constexpr int64_t kNtpToUnixSeconds = 2208988800LL;

// Closes the socket however the query ends.
struct SocketGuard {
  // Negative means no socket, in which case the destructor closes nothing.
  int fd = -1;
  ~SocketGuard() {
    if (fd >= 0) ::close(fd);
  }
};

// Copies through memcpy because the offset need not be aligned for a uint32_t. The caller must
// have made sure that four bytes exist at the offset.
uint32_t ReadWord(std::span<const uint8_t> bytes, size_t offset) {
  uint32_t raw;
  std::memcpy(&raw, bytes.data() + offset, sizeof(raw));
  return NtpClient::SwapEndianness(raw);  // the wire is big-endian, this machine little-endian
}

uint64_t ReadTimestamp(std::span<const uint8_t> bytes, size_t offset) {
  return (static_cast<uint64_t>(ReadWord(bytes, offset)) << 32) | ReadWord(bytes, offset + 4);
}

// A non-zero random transmit time for the request: the reply must echo it.
uint64_t RandomTransmit() {
  // Seeded once per thread from the random device, so concurrent queries need no lock around the
  // generator.
  static thread_local std::mt19937_64 engine{[] {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
  }()};
  uint64_t value = 0;
  while (value == 0) value = engine();
  return value;
}

NtpResult Fail(std::string error) {
  NtpResult r;
  r.error = std::move(error);
  return r;
}

}  // namespace

int NtpSettings::ClampReceiveTimeoutMs(int ms) {
  return std::clamp(ms, kMinReceiveTimeoutMs, kMaxReceiveTimeoutMs);
}

std::array<uint8_t, NtpClient::kPacketSize> NtpClient::MakeRequest(uint64_t transmit) {
  std::array<uint8_t, kPacketSize> request{};
  request[0] = 0x1B;
  // Writes the value with its highest byte first, into bytes 40 to 47: i = 0 shifts by 56 and i =
  // 7 by 0. ReadTimestamp reads the same order back, which lets CheckReply compare the echo
  // directly.
  for (int i = 0; i < 8; ++i) request[40 + i] = static_cast<uint8_t>(transmit >> (56 - 8 * i));
  return request;
}

// 1 January of the build year, computed at compile time. Taking the start of the year leaves slack
// for a build machine whose date is somewhat ahead.
uint64_t NtpClient::EarliestMillisecondsSince1900() {
  constexpr int64_t seconds = kNtpToUnixSeconds + DaysFromUnixEpochToNewYear(BuildYear()) * 86400LL;
  return static_cast<uint64_t>(seconds) * 1000;
}

// 0x11223344 becomes 0x44332211; applying it twice gives the input back.
uint32_t NtpClient::SwapEndianness(uint32_t x) {
  return ((x & 0x000000FFu) << 24) | ((x & 0x0000FF00u) << 8) | ((x & 0x00FF0000u) >> 8) |
         ((x & 0xFF000000u) >> 24);
}

// Checks only what the packet says about itself. The length test must stay first, since the later
// reads go up to byte 47 without bounds checks of their own. The error pointer may be null.
std::optional<uint64_t> NtpClient::ParseReply(std::span<const uint8_t> reply, std::string* error) {
  auto reject = [&](const char* why) -> std::optional<uint64_t> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (reply.size() < kPacketSize) return reject("the NTP reply is shorter than 48 bytes");
  if ((reply[0] & 0x07) != kServerMode) return reject("the NTP reply is not from a server");
  if ((reply[0] >> 6) == kLeapAlarm) return reject("the NTP server's clock is not synchronized");
  uint8_t stratum = reply[1];
  if (stratum == 0) return reject("the NTP server refused the query (stratum 0)");
  if (stratum > kMaxStratum) return reject("the NTP server is not synchronized (stratum > 15)");
  uint64_t seconds = ReadWord(reply, 40);
  uint64_t fraction = ReadWord(reply, 44);
  if (seconds == 0 && fraction == 0) return reject("the NTP reply has no transmit time");
  // The fraction counts 1/2^32 of a second: 0x80000000 * 1000 >> 32 gives 500 ms. Both operands
  // are 64 bits wide, so the product cannot overflow, and the rest is rounded down.
  return seconds * 1000 + ((fraction * 1000) >> 32);
}

std::optional<uint64_t> NtpClient::CheckReply(std::span<const uint8_t> reply, uint64_t sentTransmit,
                                              std::string* error) {
  auto ms = ParseReply(reply, error);
  if (!ms) return std::nullopt;
  auto reject = [&](const char* why) -> std::optional<uint64_t> {
    if (error) *error = why;
    return std::nullopt;
  };
  // Bytes 24 to 31 hold the server's copy of our transmit time, so a late or unrelated datagram
  // fails here. Reading them is in bounds because ParseReply has already checked the length.
  if (ReadTimestamp(reply, 24) != sentTransmit)
    return reject("the NTP reply does not answer our request (originate time differs)");
  if (*ms < EarliestMillisecondsSince1900())
    return reject("the NTP reply tells a time before this program was built");
  return ms;
}

NtpResult NtpClient::Query(const NtpSettings& settings) {
  addrinfo hints{};
  hints.ai_family = AF_INET;  // the socket below is IPv4
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  int rc = ::getaddrinfo(settings.host.c_str(), nullptr, &hints, &found);
  if (rc != 0 || !found) return Fail("cannot resolve " + settings.host + ": " + ::gai_strerror(rc));
  sockaddr_in address{};
  // Keeps the first address found; it has to be copied out before the list is freed.
  std::memcpy(&address, found->ai_addr, sizeof(address));
  ::freeaddrinfo(found);
  address.sin_port = htons(settings.port);

  SocketGuard socket{::socket(AF_INET, SOCK_DGRAM, 0)};
  if (socket.fd < 0) return Fail(std::string("cannot open a UDP socket: ") + std::strerror(errno));
  // Connecting a UDP socket sends nothing; it fixes the peer, so that send needs no address and
  // recv only takes datagrams from that address and port.
  if (::connect(socket.fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    return Fail(std::string("cannot connect: ") + std::strerror(errno));
  uint64_t transmit = RandomTransmit();
  auto request = MakeRequest(transmit);
  if (::send(socket.fd, request.data(), request.size(), 0) != static_cast<ssize_t>(request.size()))
    return Fail(std::string("cannot send the NTP request: ") + std::strerror(errno));

  pollfd wait{socket.fd, POLLIN, 0};
  // Clamped here as well, since settings may come straight from a caller and not from
  // LoadSettings; a negative value would make poll wait forever.
  int timeoutMs = NtpSettings::ClampReceiveTimeoutMs(settings.receiveTimeoutMs);
  rc = ::poll(&wait, 1, timeoutMs);
  if (rc == 0) return Fail("no NTP reply within " + std::to_string(timeoutMs) + " ms");
  if (rc < 0) return Fail(std::string("waiting for the NTP reply failed: ") + std::strerror(errno));
  std::vector<uint8_t> reply(512);
  ssize_t got = ::recv(socket.fd, reply.data(), reply.size(), 0);
  if (got < 0) return Fail(std::string("cannot receive the NTP reply: ") + std::strerror(errno));
  // Shrunk to the bytes received, so that the length check in ParseReply sees the real size and
  // not the 512 of the buffer.
  reply.resize(static_cast<size_t>(got));

  NtpResult result;
  // The reason for a rejection is written straight into the result, which then goes back with ok
  // left unset.
  auto ms = CheckReply(reply, transmit, &result.error);
  if (!ms) return result;
  result.ok = true;
  result.millisecondsSince1900 = *ms;
  return result;
}

}  // namespace CorvellaGames::Kitsmith::Utilities
