/*
 * Gives a new ad record its random identity and starting times, and derives its durations from
 * pairs of stored times.
 */
#include "ads/core/AdDTO.h"

#include <random>

#include "framework/utilities/DateTimeUtility.h"

namespace CorvellaGames::AdlumenModule {

namespace {
using Kitsmith::Utilities::DateTimeUtility;

// Signed result: 1500 ms apart gives 1.5, and a "to" earlier than "from" gives a negative number.
double Seconds(AdDTO::TimePoint from, AdDTO::TimePoint to) {
  return std::chrono::duration<double>(to - from).count();
}
}  // namespace

AdDTO::AdDTO()
    : UID(NewGuid()),
      StartLoadingTime(DateTimeUtility::UtcNow()),
      EndLoadingTime(DateTimeUtility::UtcNow()),
      StartDisplayingTime(DateTimeUtility::UtcNow()),
      EndDisplayingTime(DateTimeUtility::UtcNow()) {}

double AdDTO::LoadingDuration() const {
  return Seconds(StartLoadingTime, EndLoadingTime);
}
double AdDTO::DisplayDuration() const {
  return Seconds(StartDisplayingTime, EndDisplayingTime);
}

std::string AdDTO::NewGuid() {
  // One generator per thread, seeded on first use, so calls need no lock.
  thread_local std::mt19937_64 random{std::random_device{}()};
  uint64_t hi = random();
  uint64_t lo = random();
  // Replaces nibble 12 of hi with 4, so the third group starts with 4.
  hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
  // Forces the top two bits to 10, so the fourth group starts with 8, 9, a or b.
  lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
  static const char* digits = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  auto put = [&](uint64_t word, int fromNibble, int count) {
    // Nibble 0 is the highest: it is shifted by 60, nibble 15 by 0.
    for (int i = 0; i < count; ++i) text += digits[(word >> (60 - 4 * (fromNibble + i))) & 0xF];
  };
  put(hi, 0, 8);
  text += '-';
  put(hi, 8, 4);
  text += '-';
  put(hi, 12, 4);
  text += '-';
  put(lo, 0, 4);
  text += '-';
  put(lo, 4, 12);
  return text;
}

}  // namespace CorvellaGames::AdlumenModule
