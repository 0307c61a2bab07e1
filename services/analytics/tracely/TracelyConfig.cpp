/*
 * Reads the analytics settings from a JSON asset and checks the event catalogue for token
 * mistakes. Deserialize overwrites only the fields the asset supplies and rebuilds the catalogue
 * from its "events" object. Validation is a separate pass that Deserialize does not run:
 * ValidateEvents goes through the catalogue, ValidateEvent checks one key, and
 * AnalyticsEvent::ValidateToken checks the tokens. All three append to one shared message and
 * severity.
 */
#include "services/analytics/tracely/TracelyConfig.h"

#include <nlohmann/json.hpp>

namespace CorvellaGames::TracelyModule {
namespace {

using nlohmann::json;

// A missing or null entry leaves the field at its current value, so defaults survive a partial
// asset. An entry of an incompatible type makes get throw, which ends the whole Deserialize.
template <class T>
void Read(const json& asset, const char* name, T& field) {
  if (auto it = asset.find(name); it != asset.end() && !it->is_null()) field = it->get<T>();
}

// Every line starts with a newline, including the first, so an error "X" is appended as "\n[ERROR]
// X".
void AddLine(std::string& errorMessage, MessageType& messageType, MessageType kind,
             const std::string& text) {
  errorMessage +=
      std::string("\n") + (kind == MessageType::Error ? "[ERROR] " : "[WARNING] ") + text;
  messageType = kind;
}

// Looks for the space character only; tabs and line breaks pass. Empty text also passes, as
// emptiness is reported separately.
bool HasEdgeBlank(const std::string& text) {
  return !text.empty() && (text.front() == ' ' || text.back() == ' ');
}

}  // namespace

void TracelyConfig::Deserialize(const json& asset) {
  SimpleModuleConfig::Deserialize(asset);
  Read(asset, "UseDefaultTimeoutForServices", UseDefaultTimeoutForServices);
  Read(asset, "CustomTimeoutForServices", CustomTimeoutForServices);
  Read(asset, "DefaultECPMEventTag", DefaultECPMEventTag);
  Read(asset, "DefaultECPMEventFormatter", DefaultECPMEventFormatter);
  Read(asset, "DefaultCumulativeRevenueEventTag", DefaultCumulativeRevenueEventTag);
  Read(asset, "DefaultCumulativeRevenueEventFormatter", DefaultCumulativeRevenueEventFormatter);
  Read(asset, "DefaultCumulativeRevenueCountEventTag", DefaultCumulativeRevenueCountEventTag);
  Read(asset, "DefaultCumulativeRevenueCountEventFormatter",
       DefaultCumulativeRevenueCountEventFormatter);
  Read(asset, "DefaultLevelEventTag", DefaultLevelEventTag);
  Read(asset, "DefaultLevelEventFormatter", DefaultLevelEventFormatter);
  Read(asset, "DefaultAdImpressionEventTag", DefaultAdImpressionEventTag);
  // The catalogue is replaced, not merged, but only when the asset has an "events" object. Without
  // one the existing events stay.
  if (auto it = asset.find("events"); it != asset.end() && it->is_object()) {
    events.clear();
    for (const auto& [name, entry] : it->items()) {
      // An entry that is not an object is skipped without stopping the rest from loading.
      if (!entry.is_object()) continue;
      std::string token, adjust, ios;
      Read(entry, "token", token);
      Read(entry, "adjustToken", adjust);
      Read(entry, "adjustTokenIOS", ios);
      // Stays empty unless the entry has a "conversionValue" object, so an event without one
      // differs from an event whose conversion values are all zero.
      std::optional<Models::ConversionValue> conversion;
      if (auto c = entry.find("conversionValue"); c != entry.end() && c->is_object()) {
        Models::ConversionValue value;
        Read(*c, "fineValue", value.FineValue);
        // Read as a number and then cast to the enum; when the entry is absent, the value is the
        // enum's 0.
        int coarse = 0;
        Read(*c, "coarseValue", coarse);
        value._coarseValue = static_cast<Models::CoarseValue>(coarse);
        Read(*c, "lockWindow", value.LockWindow);
        conversion = value;
      }
      events.emplace(name, Models::AnalyticsEvent(token, adjust, ios, conversion));
    }
  }
}

// A null catalogue counts as valid and leaves both outputs untouched. Otherwise they are cleared
// once here and then collect the findings of all entries, without stopping at the first. A warning
// alone is enough to return false.
bool TracelyConfig::ValidateEvents(const EventCatalogue* eventList, std::string& errorMessage,
                                   MessageType& messageType) {
  if (!eventList) return true;
  errorMessage.clear();
  messageType = MessageType::None;
  for (const auto& [key, entry] : *eventList) ValidateEvent(key, &entry, errorMessage, messageType);
  return messageType == MessageType::None;
}

// Does not clear the outputs, so the result covers everything gathered so far: a faultless entry
// still returns false if messageType was already set on entry. Callers checking a single event
// should pass in None.
bool TracelyConfig::ValidateEvent(const std::string& key, const Models::AnalyticsEvent* entry,
                                  std::string& errorMessage, MessageType& messageType) {
  if (key.empty())
    AddLine(errorMessage, messageType, MessageType::Error, "There is an item with an empty key");
  else if (HasEdgeBlank(key))
    AddLine(errorMessage, messageType, MessageType::Error,
            "The item \"" + key + "\" ends or starts with a space.");
  // Only a direct caller can pass null, since ValidateEvents hands over addresses of stored
  // entries. The token checks need an entry and are skipped.
  if (!entry) {
    AddLine(errorMessage, messageType, MessageType::Error,
            "The item \"" + key + "\" has null value.");
  } else {
    // ValidateToken takes the severity as an int, so it is converted on the way in and back again
    // afterwards.
    int kind = static_cast<int>(messageType);
    entry->ValidateToken(key, errorMessage, kind);
    messageType = static_cast<MessageType>(kind);
  }
  return messageType == MessageType::None;
}

}  // namespace CorvellaGames::TracelyModule

namespace CorvellaGames::TracelyModule::Models {

// Appends its findings to the caller's message. The general checks use the adjustToken() accessor,
// while the iOS block reads the two stored tokens directly, because it has to tell them apart.
void AnalyticsEvent::ValidateToken(const std::string& key, std::string& errorMessage,
                                   int& messageType) const {
  auto kind = static_cast<MessageType>(messageType);
  const std::string quoted = "\"" + key + "\"";
  if (HasEdgeBlank(token))
    AddLine(errorMessage, kind, MessageType::Error,
            "The token of item " + quoted + " ends or starts with a space character.");
  if (HasEdgeBlank(adjustToken()))
    AddLine(errorMessage, kind, MessageType::Error,
            "The adjust token of item " + quoted + " ends or starts with a space character.");
  // The chain adds at most one line. With an empty token and adjust token "abc", only "The token
  // of item ... is empty." is added. A token of just spaces is not empty, so it gets the space
  // error above and no warning here.
  if (token.empty() && adjustToken().empty())
    AddLine(errorMessage, kind, MessageType::Warning,
            "The adjust token and token of item " + quoted + " is empty.");
  else if (token.empty())
    AddLine(errorMessage, kind, MessageType::Warning, "The token of item " + quoted + " is empty.");
  else if (adjustToken().empty())
    AddLine(errorMessage, kind, MessageType::Warning,
            "The adjust token of item " + quoted + " is empty.");
  // Checked only when the iOS override is on. The Android token comes first: if both are empty,
  // only its warning appears, and the iOS one shows up once the Android token is filled in.
  if (_overrideAdjustTokenForIOS) {
    if (_adjustToken.empty())
      AddLine(errorMessage, kind, MessageType::Warning,
              "Override token for IOS is selected yet Adjust Android Token of item " + quoted +
                  " is empty.");
    else if (_adjustTokenIOS.empty())
      AddLine(errorMessage, kind, MessageType::Warning,
              "Override token for IOS is selected yet Adjust IOS Token of item " + quoted +
                  " is empty.");
  }
  messageType = static_cast<int>(kind);
}

}  // namespace CorvellaGames::TracelyModule::Models
