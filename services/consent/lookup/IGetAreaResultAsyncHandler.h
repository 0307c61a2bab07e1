// The contract of a regulation lookup as the consent module holds it: one asynchronous
// question, which regulation applies where the player is. It never fails: errors yield Safe.
#pragma once

#include <string>

#include "engine/async/Task.h"
#include "framework/consent/ConsentTypes.h"

namespace CorvellaGames::DataUsageConsent {

class IGetAreaResultAsyncHandler {
 public:
  virtual ~IGetAreaResultAsyncHandler() = default;
  // Continuations of the task run on the main thread.
  virtual engine::Task<Area> GetResultAsync() = 0;
  virtual std::string TypeName() const = 0;  // for logs and the debug page
};

}  // namespace CorvellaGames::DataUsageConsent
