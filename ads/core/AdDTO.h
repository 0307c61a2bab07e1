// The record of one ad of one unit: made by the mediation service when a load starts (a fresh
// record per load) and filled as the ad moves on. The service's unit owns it through a
// shared_ptr; the facade, analytics and the game only read it and may keep their reference
// after the unit moved on to a new record. Main thread (events carrying it are raised there).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace CorvellaGames::AdlumenModule {

class AdDTO {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // Empty texts, the four times at DateTimeUtility::UtcNow, zero latency and eCPM, a new UID.
  AdDTO();

  std::string UID;     // random GUID, 36 characters, lower case
  std::string Id;      // the mediation ad unit id that loaded the ad
  std::string Format;  // one of AdFormat's texts
  std::string Tag;     // placement tag as the service reports it
  std::string MediationSource;
  std::string Source;  // the ad network that served the ad
  std::string CreativeId;
  std::string Country;
  TimePoint StartLoadingTime;
  TimePoint EndLoadingTime;
  TimePoint StartDisplayingTime;
  TimePoint EndDisplayingTime;
  int64_t WaterfallLatency = 0;  // milliseconds
  std::string NetworkPlacement;
  std::string RawData;  // stays empty

  // US cents per thousand impressions.
  double Ecpm() const { return ecpm_; }
  void SetEcpm(double revenueDollarsPerImpression) {
    ecpm_ = revenueDollarsPerImpression * 100000.0;
  }
  void SetEcpmCents(double centsPerThousand) { ecpm_ = centsPerThousand; }

  // Seconds, fractional.
  double LoadingDuration() const;
  double DisplayDuration() const;

  // A new random GUID in its 36-character hyphenated lower-case form.
  static std::string NewGuid();

 private:
  double ecpm_ = 0.0;
};

using AdDTOPtr = std::shared_ptr<AdDTO>;

}  // namespace CorvellaGames::AdlumenModule
