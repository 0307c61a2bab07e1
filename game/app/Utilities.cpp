/*
 * Builds the tagged debug line from a component's name and type, and runs a web request as a
 * routine that checks the address first.
 */
#include "game/app/Utilities.h"

#include <memory>

#include "engine/Log.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeName.h"
#include "engine/net/HttpClient.h"

std::string Utilities::Describe(const engine::Component* component) {
  if (!component) return "null";
  // typeid on the dereferenced pointer gives the derived type, not engine::Component.
  return component->Name() + " (" + engine::UnqualifiedName(typeid(*component)) + ")";
}

void Utilities::Print(const engine::Component* component, std::string_view message) {
  engine::Log::Plain("<KX>" + Describe(component) + ": " + std::string(message));
}

// Takes url by value because the routine's frame outlives the caller's string.
engine::Routine Utilities::GetRequest(std::string url) {
  if (!engine::Application::IsOpenableUrl(url)) {
    engine::Log::Error("GetRequest refused '" + url + "': only http and https addresses are sent.");
    co_return;
  }
  // The web client counts the request as an outside answer until it has been delivered.
  auto done = std::make_shared<bool>(false);
  // The callback shares ownership of the flag, so it can still write to it if the routine is gone.
  engine::net::HttpClient::Get(url, kRequestTimeoutMs,
                               [done](engine::net::HttpResponse) { *done = true; });
  while (!*done) co_await engine::NextFrame{};
}
