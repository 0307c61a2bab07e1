// Hands Tracely's catalogue and its Firebase and Adjust back ends to the notification module
// (which sits below analytics) through the framework's NotificationAnalytics seam. Main thread.
#pragma once

namespace CorvellaGames::TracelyModule {

// Idempotent; Tracely::Inject calls it.
void ProvideNotificationAnalytics();

}  // namespace CorvellaGames::TracelyModule
