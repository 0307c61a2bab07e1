#include "ads/core/AdlumenDependencies.h"

#include "ads/core/AdlumenConfig.h"

namespace CorvellaGames::AdlumenModule {
namespace {

class DroppingAnalytics final : public IAdAnalytics {
 public:
  void SendFirebaseCustom(const std::string&, const AdAnalyticsParameters&) override {}
  void SendFirebaseAdImpression(double, const std::string&, const std::string&, const std::string&,
                                const std::string&, const std::string&,
                                const AdAnalyticsParameters&) override {}
  void SendAdjustAdRevenue(double, const std::string&, const std::string&, const std::string&,
                           const std::string&, const std::string&) override {}
  void SendAdjustEcpmEvent(const std::string&, double, const std::string&) override {}
  void SendAdjustCustom(const std::string&) override {}
};

struct Wiring {
  AdlumenPrerequisite remoteSettings;
  std::function<void(AdlumenConfig&)> registerConfig;
  AdlumenPrerequisite inventory;
  IAdAnalytics* analytics = nullptr;
};

Wiring& Wired() {
  static Wiring* wiring = new Wiring();
  return *wiring;
}

}  // namespace

void AdlumenDependencies::SetRemoteSettings(AdlumenPrerequisite prerequisite,
                                            std::function<void(AdlumenConfig&)> registerConfig) {
  Wired().remoteSettings = std::move(prerequisite);
  Wired().registerConfig = std::move(registerConfig);
}

void AdlumenDependencies::SetInventory(AdlumenPrerequisite prerequisite) {
  Wired().inventory = std::move(prerequisite);
}

void AdlumenDependencies::SetAnalytics(IAdAnalytics* analytics) {
  Wired().analytics = analytics;
}

const AdlumenPrerequisite& AdlumenDependencies::RemoteSettings() {
  return Wired().remoteSettings;
}
const AdlumenPrerequisite& AdlumenDependencies::Inventory() {
  return Wired().inventory;
}

void AdlumenDependencies::RegisterConfig(AdlumenConfig& config) {
  if (Wired().registerConfig) Wired().registerConfig(config);
}

IAdAnalytics& AdlumenDependencies::Analytics() {
  static DroppingAnalytics dropping;
  return Wired().analytics ? *Wired().analytics : dropping;
}

void AdlumenDependencies::ResetForTests() {
  Wired() = Wiring();
}

}  // namespace CorvellaGames::AdlumenModule
