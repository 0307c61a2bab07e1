// The template "DefaultConsentPopup": builds the default consent pop-up (a dimmed screen, a
// panel with the thanks line, the consent text with its links and the OK button) with its
// DetailedConsentView and DataConsentLocalizedView. Registered with the prompt templates.
#pragma once

namespace CorvellaGames::DataUsageConsent {

class DetailedConsentView;

class DefaultConsentPopup {
 public:
  static DetailedConsentView* Build();
  static void Register();
};

}  // namespace CorvellaGames::DataUsageConsent
