#include "ads/applovin/ApplovinLinks.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin {
namespace {

StandaloneAdlumenLink& Standalone() {
  static auto* link = new StandaloneAdlumenLink();
  return *link;
}
IAdlumenLink*& AdlumenSlot() {
  static IAdlumenLink* link = nullptr;
  return link;
}
IRemoteSettingsLink*& RemoteSlot() {
  static IRemoteSettingsLink* link = nullptr;
  return link;
}

}  // namespace

IAdlumenLink& ApplovinLinks::Adlumen() {
  return AdlumenSlot() ? *AdlumenSlot() : static_cast<IAdlumenLink&>(Standalone());
}
IRemoteSettingsLink* ApplovinLinks::RemoteSettings() {
  return RemoteSlot();
}
void ApplovinLinks::SetAdlumen(IAdlumenLink* link) {
  AdlumenSlot() = link;
}
void ApplovinLinks::SetRemoteSettings(IRemoteSettingsLink* link) {
  RemoteSlot() = link;
}

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
