// The game shell's small shared helpers: the tagged debug line every game component prints
// ("<KX>{0}: {1}") and a fire-and-forget web request. Main thread.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

class Utilities {
 public:
  // "<KX>" + the component's text form ("Name (Type)", or "null") + ": " + message.
  static void Print(const engine::Component* component, std::string_view message);
  // The component's text form as Print writes it.
  static std::string Describe(const engine::Component* component);

  // Sends a GET to the address and waits for it to end; the answer and any error are ignored.
  // Only http and https addresses with a host are requested: anything else (a remote value
  // naming a file or another scheme) is refused with an error line and nothing is sent.
  static engine::Routine GetRequest(std::string url);
  static constexpr int kRequestTimeoutMs = 10000;
};
