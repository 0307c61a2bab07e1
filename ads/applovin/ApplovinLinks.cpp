/*
 * Hands out the installed link, or the default while the slot is null; the choice is made on each
 * call, so SetAdlumen takes effect at once.
 */
#include "ads/applovin/ApplovinLinks.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin {
namespace {

StandaloneAdlumenLink& Standalone() {
  // Never deleted, so it stays usable during static destruction.
  static auto* link = new StandaloneAdlumenLink();
  return *link;
}
IAdlumenLink*& AdlumenSlot() {
  static IAdlumenLink* link = nullptr;
  return link;
}

}  // namespace

IAdlumenLink& ApplovinLinks::Adlumen() {
  return AdlumenSlot() ? *AdlumenSlot() : static_cast<IAdlumenLink&>(Standalone());
}
void ApplovinLinks::SetAdlumen(IAdlumenLink* link) {
  AdlumenSlot() = link;
}

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
