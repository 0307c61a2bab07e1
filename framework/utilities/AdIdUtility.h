// The device's Android advertising id, fetched once and kept. FetchAndDo hands a kept id over
// at once on the caller's thread; otherwise it asks the Android client on a worker thread (the
// client refuses the main thread) and calls back on the main thread through the
// MainThreadDispatcher, with the id, or with none when it cannot be had ("Error while fetching
// Ad ID" is logged). A failed or empty answer is not kept, so the next call asks again.
// FetchAndDo may be called from any thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/logging/ILog.h"

namespace CorvellaGames::Kitsmith::Utilities {

class AdIdUtility {
 public:
  using Callback = std::function<void(const std::optional<std::string>& id)>;

  static void FetchAndDo(Callback callback);
  static CorvellaGames::Utilities::ILog& Logger();  // "AdIdUtility"
};

}  // namespace CorvellaGames::Kitsmith::Utilities
