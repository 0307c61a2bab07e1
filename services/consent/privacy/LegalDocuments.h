// The game's built-in privacy policy and terms and conditions (Markdown), the fallback when
// the published copies cannot be downloaded. The contact address comes from the settings.
#pragma once

#include <string>

namespace CustomUtility {

class LegalDocuments {
 public:
  static std::string PrivacyPolicy(const std::string& contactEmail);
  static std::string TermsAndConditions(const std::string& contactEmail);
};

}  // namespace CustomUtility
