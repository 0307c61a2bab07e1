// The game's access to its legal documents as Markdown: downloads the published privacy
// policy and terms (3 s time-out), keeps each downloaded text for the rest of the run, and
// answers with the built-in copy when the download fails. Main thread only; each call's
// action runs exactly once, on the main thread, later (or at once from the kept text), unless
// the host component it was started on is destroyed first (then never, as a routine would).
// The document host and the contact address are settings ("Config/TermsAndPrivacyConfig").
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace CustomUtility {

struct TermsAndPrivacyConfig {
  std::string documentHost = "https://velmora.example";
  std::string contactEmail = "privacy@velmora.example";

  // The asset, or the defaults when it is missing or unreadable.
  static TermsAndPrivacyConfig Load();
};

class TermsAndPrivacy {
 public:
  using Action = std::function<void(const std::string& text)>;
  static constexpr const char* kPrivacyPath = "/games/privacy_policy.md";
  static constexpr const char* kTermsPath = "/games/terms_and_condition.md";
  static constexpr int kTimeoutMs = 3000;

  // host: the scene component the download belongs to (null: none).
  static void GetPrivacy(engine::Component* host, Action action);
  static void GetTerms(engine::Component* host, Action action);
  static void GetTextFromURL(engine::Component* host, const std::string& address,
                             const std::string& fallback, Action action);

  static std::string BuiltInPrivacy();
  static std::string BuiltInTerms();
  // Forgets the kept texts (a new run); for tests.
  static void ClearBuffer();
};

}  // namespace CustomUtility
