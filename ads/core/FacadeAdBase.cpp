/*
 * Holds the retry, disconnect and record fallback code of the facade units. A failed load raises
 * the attempt count and starts a routine that waits and then calls the unit's own Load.
 */
#include "ads/core/FacadeAdBase.h"

#include <algorithm>
#include <cmath>

#include "ads/core/Adlumen.h"
#include "framework/managers/CoroutineManager.h"
#include "framework/managers/InternetConnectionManager.h"
#include "framework/utilities/CompositeFormat.h"

namespace CorvellaGames::AdlumenModule {

using Kitsmith::Managers::InternetConnectionManager;
using Kitsmith::Managers::NetworkReachability;

template <class I>
float FacadeAdBase<I>::RetryDelaySeconds(int32_t attempt) {
  return std::pow(2.0f, static_cast<float>(std::min(attempt, 6)));
}

template <class I>
void FacadeAdBase<I>::Disconnect() {
  for (auto& connection : connections_) connection.Disconnect();
  connections_.clear();
}

// The count goes up before the delay is taken, so the first failure waits 2^1 = 2 seconds.
// Offline, it stays as it was and nothing is scheduled.
template <class I>
void FacadeAdBase<I>::ScheduleRetry(const char* className) {
  if (InternetConnectionManager::NetworkReachability() == NetworkReachability::NotReachable)
    return;  // the module loads the rewarded video again when the network returns
  ++retryAttempt_;
  float delay = RetryDelaySeconds(retryAttempt_);
  Adlumen::Log().Debug("Retrying to load " + std::string(className) + " in " +
                       Kitsmith::Utilities::FormatArg(delay).Render("") + " seconds");
  Kitsmith::Coroutines::Extensions::Start(RetryRoutine(delay));
}

template <class I>
engine::Routine FacadeAdBase<I>::RetryRoutine(float delaySeconds) {
  co_await engine::WaitForSecondsRealtime{delaySeconds};
  this->Load();
}

template <class I>
AdDTOPtr FacadeAdBase<I>::FilledRecord(AdDTOPtr given, const IAd* serviceUnit, const char* format) {
  if (given) return given;
  if (serviceUnit)
    if (AdDTOPtr data = serviceUnit->Data()) return data;
  auto fresh = std::make_shared<AdDTO>();
  fresh->Format = format;
  return fresh;
}

// The bodies are not in the header, so units can link only against these two interfaces; a further
// one needs its own line here.
template class FacadeAdBase<IAdFullScreen>;
template class FacadeAdBase<IAdPartialScreen>;

}  // namespace CorvellaGames::AdlumenModule
