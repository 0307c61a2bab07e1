/*
 * Gives the debug page three buttons that act on the live module through Bellrin's static calls.
 * The buttons capture nothing, so each press works on the stored list as it stands then.
 */
#include "services/presentation/notifications/BellrinDebugger.h"

#include "services/presentation/notifications/Bellrin.h"

namespace CorvellaGames::BellrinModule {

void BellrinDebugger::InitializeOptionalParameters() {
  AddOptionalButton(
      "LogScheduledNotifications",
      [] {
        auto& log = Bellrin::Instance().Logger();
        // The list is read from the store on first use, so this press may be what loads it.
        const auto& list = Bellrin::ScheduledNotifications();
        log.Debug("Scheduled Notifications Count: " + std::to_string(list.size()));
        for (const auto& n : list)
          log.Debug("Id: " + std::to_string(n.Id) +
                    "; Repeating: " + (n.Repeating ? "True" : "False") +
                    "; DeliveryDate: " + FormatGeneral(n.DeliveryDate));
      },
      1);
  AddOptionalButton(
      "ValidateNotifications",
      [] {
        for (const auto& n : Bellrin::ScheduledNotifications()) Bellrin::ValidateNotification(n.Id);
      },
      2);
  AddOptionalButton(
      "CancelAllScheduledNotifications", [] { Bellrin::CancelAllScheduledNotifications(); }, 3);
}

}  // namespace CorvellaGames::BellrinModule
