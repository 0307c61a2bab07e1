// A one-shot SNTP query over UDP: resolve the host (IPv4 only, for the IPv4 socket), send the
// 48-byte client request with a random transmit time, wait for the reply at most the receive
// time-out, and read the server's transmit time. A reply is trusted only when it has 48 bytes
// or more, says it comes from a synchronized server (mode 4, leap indicator not 3, stratum 1
// to 15), echoes our transmit time as its originate time (so a stray or forged datagram is
// refused) and carries a transmit time no earlier than the first day of the year this program
// was built. Query blocks its caller: run it off the main thread. Stateless, so any number of
// threads may query at once.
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
  int receiveTimeoutMs = 3000;  // no reply within this is a failure; kept to the range below

  static constexpr int kMinReceiveTimeoutMs = 10;
  static constexpr int kMaxReceiveTimeoutMs = 60000;
  static int ClampReceiveTimeoutMs(int ms);
};

struct NtpResult {
  bool ok = false;
  uint64_t millisecondsSince1900 = 0;  // the server's transmit time, whole milliseconds
  std::string error;                   // why it failed, for the log
};

class NtpClient {
 public:
  static constexpr size_t kPacketSize = 48;

  // Byte 0 is 0x1B (leap indicator 0, version 3, mode 3 = client); bytes 40-47 hold the
  // transmit time `transmit` (big-endian), which the server echoes; the rest is zero.
  static std::array<uint8_t, kPacketSize> MakeRequest(uint64_t transmit = 0);
  static uint32_t SwapEndianness(uint32_t x);
  // Milliseconds since 1900-01-01 00:00:00 UTC of a well-formed server reply; none (with the
  // reason in error) for a short reply, one not from a server, an unsynchronized server (leap
  // indicator 3, stratum 0 as in a kiss-of-death, or above 15), or a zero transmit time.
  static std::optional<uint64_t> ParseReply(std::span<const uint8_t> reply, std::string* error);
  // ParseReply, and then the reply must echo `sentTransmit` as its originate time and tell a
  // time no earlier than EarliestMillisecondsSince1900.
  static std::optional<uint64_t> CheckReply(std::span<const uint8_t> reply, uint64_t sentTransmit,
                                            std::string* error);
  // 1 January, 00:00 UTC, of the year this program was built, in milliseconds since 1900.
  static uint64_t EarliestMillisecondsSince1900();

  static NtpResult Query(const NtpSettings& settings);
};

}  // namespace CorvellaGames::Kitsmith::Utilities
