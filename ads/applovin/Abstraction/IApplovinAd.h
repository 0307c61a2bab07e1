// The load block of the AppLovin service's ad classes (all but the app-open unit): while
// blocked, Load only records that a load was asked for; UnblockLoad then runs one Load. The
// business banner holds the other kinds back this way while its fast banner loads. Main thread.
#pragma once

namespace CorvellaGames::AdlumenModule::Services::Applovin::Abstraction {

class IApplovinAd {
 public:
  virtual ~IApplovinAd() = default;
  virtual void BlockLoad() = 0;
  virtual void UnblockLoad() = 0;
};

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin::Abstraction
