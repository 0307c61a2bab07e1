/*
 * Turns the Tunara singleton's defaults, cache and provider list into log lines and page rows. The
 * lines are built when a button is pressed and so show that moment, while the set of provider rows
 * is fixed when the page is built.
 */
#include "services/analytics/tunara/TunaraDebugger.h"

namespace CorvellaGames::TunaraModule {
namespace {

// Booleans get their own branch to print as words, so true under "ads" gives "ads = True"; a null
// value leaves nothing after the equals sign.
std::string Line(const std::string& id, const Kitsmith::RemoteValue& value) {
  if (const bool* b = value.TryGet<bool>()) return id + " = " + (*b ? "True" : "False");
  if (value.Kind() == Kitsmith::RemoteValueKind::Text) return id + " = " + value.ToString();
  if (value.IsNull()) return id + " = ";
  return id + " = " + value.ToString();
}

}  // namespace

std::vector<std::string> TunaraDebugger::DefaultVariableLines() {
  std::vector<std::string> lines;
  for (const auto& entry : Tunara::Instance().DefaultRemoteVariables())
    lines.push_back(Line(entry.id, entry.value));
  return lines;
}

std::vector<std::string> TunaraDebugger::CachedVariableLines() {
  std::vector<std::string> lines;
  for (const auto& [id, value] : Tunara::Instance().CachedEntries())
    lines.push_back(Line(id, value));
  return lines;
}

void TunaraDebugger::InitializeRequiredParameters() {
  ModuleDebugger::InitializeRequiredParameters();
  for (const auto& [name, service] : Tunara::Instance().Services()) {
    // The lambda captures this plain pointer copy and calls it at each read, so the provider must
    // outlive the page.
    IRemoteSettingsService* s = service;
    AddRequiredView<bool>(
        name, [s] { return s->Ready(); }, {}, FirstRequiredPriority + 5);
  }
}

void TunaraDebugger::InitializeOptionalParameters() {
  AddOptionalButton(
      "Log Default Variables",
      [] {
        for (const std::string& line : DefaultVariableLines())
          Tunara::Instance().Logger().Debug(line);
      },
      1);
  AddOptionalButton(
      "Log Cached Variables",
      [] {
        for (const std::string& line : CachedVariableLines())
          Tunara::Instance().Logger().Debug(line);
      },
      2);
}

}  // namespace CorvellaGames::TunaraModule
