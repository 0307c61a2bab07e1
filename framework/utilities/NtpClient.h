// A one-shot SNTP query over UDP: resolve the host (IPv4 only, for the IPv4 socket), send the
// 48-byte client request, wait for the reply at most the receive time-out, and read the
// server's transmit time. A reply is trusted only when it has 48 bytes or more, says it comes
// from a server (mode 4) and carries a non-zero transmit time. Query blocks its caller: run it
// off the main thread. Stateless, so any number of threads may query at once.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace CorvellaGames::Kitsmith::Utilities {

struct NtpSettings {
  std::string host = "pool.ntp.org";
  uint16_t port = 123;
  int receiveTimeoutMs = 3000;  // no reply within this is a failure
};

struct NtpResult {
  bool ok = false;
  uint64_t millisecondsSince1900 = 0;  // the server's transmit time, whole milliseconds
  std::string error;                   // why it failed, for the log
};

class NtpClient {
 public:
  static constexpr size_t kPacketSize = 48;

  // Byte 0 is 0x1B (leap indicator 0, version 3, mode 3 = client); the rest is zero.
  static std::array<uint8_t, kPacketSize> MakeRequest();
  static uint32_t SwapEndianness(uint32_t x);
  // Milliseconds since 1900-01-01 00:00:00 UTC of a validated reply; none (with the reason in
  // error) for a short reply, one not from a server, or a zero transmit time.
  static std::optional<uint64_t> ParseReply(std::span<const uint8_t> reply, std::string* error);

  static NtpResult Query(const NtpSettings& settings);
};

}  // namespace CorvellaGames::Kitsmith::Utilities
