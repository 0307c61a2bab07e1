/*
 * Adds one row per back end after the framework's own rows, labelled with the back end's dynamic
 * type name; the lambda calls Ready() anew each time it runs.
 */
#include "services/analytics/tracely/TracelyDebugger.h"

#include "framework/utilities/TypeName.h"
#include "services/analytics/tracely/Tracely.h"

namespace CorvellaGames::TracelyModule {

void TracelyDebugger::InitializeRequiredParameters() {
  ModuleDebugger::InitializeRequiredParameters();
  for (IAnalyticsService* service : Tracely::Services())
    AddRequiredView<bool>(
        Kitsmith::Utilities::SimpleTypeName(typeid(*service)),
        [service] { return service->Ready(); }, {}, FirstRequiredPriority + 5);
}

}  // namespace CorvellaGames::TracelyModule
