/*
 * Holds the listener lists of the MAX callbacks for the whole process. Each accessor builds its
 * object on first use in a function-local static, which the language initializes once even when
 * threads race, and returns that same object ever after, so adding and raising meet on one list.
 */
#include "platform/applovin/MaxSdkCallbacks.h"

namespace platform::applovin {

// An event added to the struct needs a line here too, or its listeners survive ClearAll.
void FullscreenCallbacks::Clear() {
  OnAdLoadedEvent.Clear();
  OnAdLoadFailedEvent.Clear();
  OnAdDisplayedEvent.Clear();
  OnAdDisplayFailedEvent.Clear();
  OnAdClickedEvent.Clear();
  OnAdHiddenEvent.Clear();
  OnAdRevenuePaidEvent.Clear();
  OnAdReceivedRewardEvent.Clear();
}

void AdViewCallbacks::Clear() {
  OnAdLoadedEvent.Clear();
  OnAdLoadFailedEvent.Clear();
  OnAdClickedEvent.Clear();
  OnAdRevenuePaidEvent.Clear();
  OnAdExpandedEvent.Clear();
  OnAdCollapsedEvent.Clear();
}

// Never destroyed: late answers of the SDK's thread may still raise them at exit.
MaxSdkEvent<SdkConfiguration>& MaxSdkCallbacks::OnSdkInitializedEvent() {
  static auto* event = new MaxSdkEvent<SdkConfiguration>();
  return *event;
}
FullscreenCallbacks& MaxSdkCallbacks::Rewarded() {
  static auto* family = new FullscreenCallbacks();
  return *family;
}
FullscreenCallbacks& MaxSdkCallbacks::Interstitial() {
  static auto* family = new FullscreenCallbacks();
  return *family;
}
FullscreenCallbacks& MaxSdkCallbacks::AppOpen() {
  static auto* family = new FullscreenCallbacks();
  return *family;
}
AdViewCallbacks& MaxSdkCallbacks::Banner() {
  static auto* family = new AdViewCallbacks();
  return *family;
}
AdViewCallbacks& MaxSdkCallbacks::MRec() {
  static auto* family = new AdViewCallbacks();
  return *family;
}

// Each list is emptied under its own lock, one after another, so a Raise already under way still
// calls the handlers in its snapshot.
void MaxSdkCallbacks::ClearAll() {
  OnSdkInitializedEvent().Clear();
  Rewarded().Clear();
  Interstitial().Clear();
  AppOpen().Clear();
  Banner().Clear();
  MRec().Clear();
}

}  // namespace platform::applovin
