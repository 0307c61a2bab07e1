#include "framework/utilities/NtpClient.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace CorvellaGames::Kitsmith::Utilities {
namespace {

constexpr uint8_t kServerMode = 4;

// Closes the socket however the query ends.
struct SocketGuard {
  int fd = -1;
  ~SocketGuard() {
    if (fd >= 0) ::close(fd);
  }
};

uint32_t ReadWord(std::span<const uint8_t> bytes, size_t offset) {
  uint32_t raw;
  std::memcpy(&raw, bytes.data() + offset, sizeof(raw));
  return NtpClient::SwapEndianness(raw);  // the wire is big-endian, this machine little-endian
}

NtpResult Fail(std::string error) {
  NtpResult r;
  r.error = std::move(error);
  return r;
}

}  // namespace

std::array<uint8_t, NtpClient::kPacketSize> NtpClient::MakeRequest() {
  std::array<uint8_t, kPacketSize> request{};
  request[0] = 0x1B;
  return request;
}

uint32_t NtpClient::SwapEndianness(uint32_t x) {
  return ((x & 0x000000FFu) << 24) | ((x & 0x0000FF00u) << 8) | ((x & 0x00FF0000u) >> 8) |
         ((x & 0xFF000000u) >> 24);
}

std::optional<uint64_t> NtpClient::ParseReply(std::span<const uint8_t> reply, std::string* error) {
  auto reject = [&](const char* why) -> std::optional<uint64_t> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (reply.size() < kPacketSize) return reject("the NTP reply is shorter than 48 bytes");
  if ((reply[0] & 0x07) != kServerMode) return reject("the NTP reply is not from a server");
  uint64_t seconds = ReadWord(reply, 40);
  uint64_t fraction = ReadWord(reply, 44);
  if (seconds == 0 && fraction == 0) return reject("the NTP reply has no transmit time");
  return seconds * 1000 + ((fraction * 1000) >> 32);
}

NtpResult NtpClient::Query(const NtpSettings& settings) {
  addrinfo hints{};
  hints.ai_family = AF_INET;  // the socket below is IPv4
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  int rc = ::getaddrinfo(settings.host.c_str(), nullptr, &hints, &found);
  if (rc != 0 || !found) return Fail("cannot resolve " + settings.host + ": " + ::gai_strerror(rc));
  sockaddr_in address{};
  std::memcpy(&address, found->ai_addr, sizeof(address));
  ::freeaddrinfo(found);
  address.sin_port = htons(settings.port);

  SocketGuard socket{::socket(AF_INET, SOCK_DGRAM, 0)};
  if (socket.fd < 0) return Fail(std::string("cannot open a UDP socket: ") + std::strerror(errno));
  if (::connect(socket.fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
    return Fail(std::string("cannot connect: ") + std::strerror(errno));
  auto request = MakeRequest();
  if (::send(socket.fd, request.data(), request.size(), 0) != static_cast<ssize_t>(request.size()))
    return Fail(std::string("cannot send the NTP request: ") + std::strerror(errno));

  pollfd wait{socket.fd, POLLIN, 0};
  rc = ::poll(&wait, 1, settings.receiveTimeoutMs < 0 ? 0 : settings.receiveTimeoutMs);
  if (rc == 0)
    return Fail("no NTP reply within " + std::to_string(settings.receiveTimeoutMs) + " ms");
  if (rc < 0) return Fail(std::string("waiting for the NTP reply failed: ") + std::strerror(errno));
  std::vector<uint8_t> reply(512);
  ssize_t got = ::recv(socket.fd, reply.data(), reply.size(), 0);
  if (got < 0) return Fail(std::string("cannot receive the NTP reply: ") + std::strerror(errno));
  reply.resize(static_cast<size_t>(got));

  NtpResult result;
  auto ms = ParseReply(reply, &result.error);
  if (!ms) return result;
  result.ok = true;
  result.millisecondsSince1900 = *ms;
  return result;
}

}  // namespace CorvellaGames::Kitsmith::Utilities
