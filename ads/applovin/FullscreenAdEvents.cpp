/*
 * Mirrors a full-screen ad's events onto another ad's lists. Each handler follows the same steps:
 * report the event's name to the log, run the extra hook if it has one, then raise the event on
 * the target. The optional functions are copied into the handlers, so the caller need not keep
 * them.
 */
#include "ads/applovin/FullscreenAdEvents.h"

namespace CorvellaGames::AdlumenModule::Services::Applovin {

std::vector<Kitsmith::Utilities::Connection> ForwardFullscreenEvents(
    IAdFullScreen& source, FullscreenAdEvents& target, std::function<AdDTOPtr()> shownData,
    std::function<void(const char* event)> log, std::function<void()> onClosed) {
  // An empty log is accepted and simply skipped, so handlers can call say without a check.
  auto say = [log](const char* event) {
    if (log) log(event);
  };
  // Held as a raw pointer by every handler, so the target must live as long as the connections can
  // fire.
  FullscreenAdEvents* t = &target;
  std::vector<Kitsmith::Utilities::Connection> c;
  c.push_back(source.FailedToLoad().Add([t, say] {
    say("OnFailedToLoad");
    t->FailedToLoad().Raise();
  }));
  c.push_back(source.Loaded().Add([t, say] {
    say("OnLoaded");
    t->Loaded().Raise();
  }));
  c.push_back(source.LoadedStatusChanged().Add([t, say] {
    say("OnLoadedStatusChanged");
    t->LoadedStatusChanged().Raise();
  }));
  c.push_back(source.Shown().Add([t, say, shownData](AdDTOPtr data) {
    say("OnShown");
    // The record from shownData replaces the source's own, even when it is null; the source's is
    // passed on only if no function was given.
    t->Shown().Raise(shownData ? shownData() : data);
  }));
  c.push_back(source.Clicked().Add([t, say] {
    say("OnClicked");
    t->Clicked().Raise();
  }));
  c.push_back(source.FailedToShow().Add([t, say] {
    say("OnFailedToShow");
    t->FailedToShow().Raise();
  }));
  c.push_back(source.Closed().Add([t, say, onClosed](bool watched) {
    say("OnClosed");
    // Runs first so that the target's state is up to date when its listeners hear Closed.
    if (onClosed) onClosed();
    t->Closed().Raise(watched);
  }));
  c.push_back(source.AdDataObtained().Add([t, say](AdDTOPtr data) {
    say("OnAdDataObtained");
    t->AdDataObtained().Raise(data);
  }));
  c.push_back(source.RevenueDataObtained().Add([t, say](AdDTOPtr data, AdRevenueDTOPtr revenue) {
    say("OnRevenueDataObtained");
    t->RevenueDataObtained().Raise(data, revenue);
  }));
  c.push_back(source.ErrorDataObtained().Add([t, say](AdDTOPtr data, AdErrorDTOPtr error) {
    say("OnErrorDataObtained");
    t->ErrorDataObtained().Raise(data, error);
  }));
  return c;
}

}  // namespace CorvellaGames::AdlumenModule::Services::Applovin
