// The time-out window that bounds a back end waiting for its SDK bridge. Back ends share the
// framework's "InitializationContext" while it runs; that window fires once, so a back end that
// starts after it closed (analytics starts after consent) gets a fresh 10-second window of its
// own instead of failing at once. Main thread.
#pragma once

#include <string>

namespace CorvellaGames::TracelyModule {

// The name of the context to listen on: the shared one while it has not fired, else
// "<owner>InitializationContext", created (again) now with the framework's default 10 s.
std::string StartWindowContext(const std::string& owner);

}  // namespace CorvellaGames::TracelyModule
