// The contract of everything that initializes asynchronously (modules, services, bridges, the
// asynchronous singleton component): WhenReady calls back once with the first final state, at
// once when it is already final. "Ready" means reported, with success or failure.
#pragma once

#include "framework/core/InitializationResult.h"
#include "framework/utilities/Callback.h"

namespace CorvellaGames::Kitsmith {

class IAsyncInitialize {
 public:
  virtual ~IAsyncInitialize() = default;
  // A null callback is allowed and does nothing.
  virtual void WhenReady(Utilities::Callback<InitializationResult> callback) = 0;
};

// A marker for modules that wait for the player's answer to a system prompt.
class IUserResponseHandler {
 public:
  virtual ~IUserResponseHandler() = default;
};

}  // namespace CorvellaGames::Kitsmith
