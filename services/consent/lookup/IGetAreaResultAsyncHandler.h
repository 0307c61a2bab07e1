// The contract of a regulation lookup as the consent module holds it: one asynchronous
// question, which regulation applies where the player is. It never fails: errors yield Safe.
#pragma once

#include <memory>
#include <string>

#include "services/consent/lookup/AreaTask.h"

namespace CorvellaGames::DataUsageConsent {

class IGetAreaResultAsyncHandler {
 public:
  virtual ~IGetAreaResultAsyncHandler() = default;
  virtual std::shared_ptr<AreaTask> GetResultAsync() = 0;
  virtual std::string TypeName() const = 0;  // for logs and the debug page
};

}  // namespace CorvellaGames::DataUsageConsent
