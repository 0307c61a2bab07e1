/*
 * Keeps one process-wide pointer, not owned here; the release store pairs with the acquire load,
 * so a reader sees the object as built before Provide.
 */
#include "framework/analytics/NotificationAnalytics.h"

#include <atomic>

namespace CorvellaGames::Kitsmith::Analytics {
namespace {
std::atomic<INotificationAnalytics*> provided{nullptr};
}

INotificationAnalytics* NotificationAnalytics::Get() {
  return provided.load(std::memory_order_acquire);
}

void NotificationAnalytics::Provide(INotificationAnalytics* analytics) {
  provided.store(analytics, std::memory_order_release);
}

}  // namespace CorvellaGames::Kitsmith::Analytics
