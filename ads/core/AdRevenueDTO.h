// The record of one paid impression: revenue in US dollars for this impression and eCPM in US
// cents per thousand impressions, always kept in step by the two setters. Plain value type
// (copied freely, e.g. into the revenue duplicate check); main thread like the events carrying it.
#pragma once

#include <memory>

namespace CorvellaGames::AdlumenModule {

class AdRevenueDTO {
 public:
  double Revenue() const { return revenue_; }
  // Also sets eCPM = revenue x 1000 x 100.
  void SetRevenue(double dollars) {
    revenue_ = dollars;
    ecpm_ = dollars * 1000.0 * 100.0;
  }
  double Ecpm() const { return ecpm_; }
  // Also sets revenue = eCPM / 100000.
  void SetEcpm(double cents) {
    ecpm_ = cents;
    revenue_ = cents / 100000.0;
  }
  // US dollars per thousand impressions.
  double EcpmInDollar() const { return ecpm_ / 100.0; }

  bool operator==(const AdRevenueDTO&) const = default;

 private:
  double revenue_ = 0.0;
  double ecpm_ = 0.0;
};

using AdRevenueDTOPtr = std::shared_ptr<AdRevenueDTO>;

}  // namespace CorvellaGames::AdlumenModule
