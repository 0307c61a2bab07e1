/*
 * Passes a partial-screen ad's events on to another ad's lists, so whoever listens to the target
 * hears what happens in the source. Each handler raises the matching event at once with the
 * records it received, and the connections come back in one vector.
 */
#include "ads/applovin/Banners/PartialScreenAdEvents.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin {

std::vector<Kitsmith::Utilities::Connection> ForwardPartialScreenEvents(IAdPartialScreen& source,
                                                                        PartialScreenAdEvents& t) {
  // The handlers keep only this raw pointer, so the target has to outlive the subscriptions on the
  // source.
  PartialScreenAdEvents* target = &t;
  std::vector<Kitsmith::Utilities::Connection> c;
  c.push_back(source.FailedToLoad().Add([target] { target->FailedToLoad().Raise(); }));
  c.push_back(source.Loaded().Add([target] { target->Loaded().Raise(); }));
  c.push_back(
      source.LoadedStatusChanged().Add([target] { target->LoadedStatusChanged().Raise(); }));
  c.push_back(source.Shown().Add([target](AdDTOPtr d) { target->Shown().Raise(d); }));
  c.push_back(source.Hidden().Add([target] { target->Hidden().Raise(); }));
  c.push_back(source.Destroyed().Add([target] { target->Destroyed().Raise(); }));
  c.push_back(
      source.AdDataObtained().Add([target](AdDTOPtr d) { target->AdDataObtained().Raise(d); }));
  c.push_back(source.RevenueDataObtained().Add(
      [target](AdDTOPtr d, AdRevenueDTOPtr r) { target->RevenueDataObtained().Raise(d, r); }));
  c.push_back(source.ErrorDataObtained().Add(
      [target](AdDTOPtr d, AdErrorDTOPtr e) { target->ErrorDataObtained().Raise(d, e); }));
  return c;
}

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
