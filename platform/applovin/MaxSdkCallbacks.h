// The simulated MAX SDK's callback families, one per ad kind, as the SDK's MaxSdkCallbacks:
// every listener of a kind hears every ad of that kind (callers filter by ad unit id). The
// simulator raises them on the SDK's own thread, on the main thread or never (its setting).
// The lists live for the whole run.
#pragma once

#include <string>

#include "platform/applovin/MaxSdkEvent.h"
#include "platform/applovin/MaxSdkTypes.h"

namespace platform::applovin {

using AdInfoEvent = MaxSdkEvent<std::string, AdInfo>;
using AdErrorEvent = MaxSdkEvent<std::string, ErrorInfo>;
using AdDisplayFailedEvent = MaxSdkEvent<std::string, ErrorInfo, AdInfo>;
using AdRewardEvent = MaxSdkEvent<std::string, Reward, AdInfo>;

// Rewarded, Interstitial and AppOpen (OnAdReceivedRewardEvent is raised for rewarded ads only).
struct FullscreenCallbacks {
  AdInfoEvent OnAdLoadedEvent;
  AdErrorEvent OnAdLoadFailedEvent;
  AdInfoEvent OnAdDisplayedEvent;
  AdDisplayFailedEvent OnAdDisplayFailedEvent;
  AdInfoEvent OnAdClickedEvent;
  AdInfoEvent OnAdHiddenEvent;
  AdInfoEvent OnAdRevenuePaidEvent;
  AdRewardEvent OnAdReceivedRewardEvent;
  void Clear();
};

// Banner and MRec.
struct AdViewCallbacks {
  AdInfoEvent OnAdLoadedEvent;
  AdErrorEvent OnAdLoadFailedEvent;
  AdInfoEvent OnAdClickedEvent;
  AdInfoEvent OnAdRevenuePaidEvent;
  AdInfoEvent OnAdExpandedEvent;
  AdInfoEvent OnAdCollapsedEvent;
  void Clear();
};

class MaxSdkCallbacks {
 public:
  static MaxSdkEvent<SdkConfiguration>& OnSdkInitializedEvent();
  static FullscreenCallbacks& Rewarded();
  static FullscreenCallbacks& Interstitial();
  static FullscreenCallbacks& AppOpen();
  static AdViewCallbacks& Banner();
  static AdViewCallbacks& MRec();
  // Tests: drops every listener of every family.
  static void ClearAll();
};

}  // namespace platform::applovin
