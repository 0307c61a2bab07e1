// One web address of the privacy-policy settings, with the result of its last check. The
// check (Validate) is a settings-editor tool that blocks on a HEAD request; nothing calls it
// while the game runs.
#pragma once

#include <string>

namespace CorvellaGames::PrivacyPolicyPopup {

struct HtmlUrl {
  static constexpr int kInfo = 1;
  static constexpr int kError = 3;

  bool valid = false;
  std::string message = "Not Yet Validated!";
  int type = kError;  // kind of message for the settings editor
  std::string url;

  operator const std::string&() const { return url; }
  explicit operator bool() const { return valid; }

  void Validate();
};

}  // namespace CorvellaGames::PrivacyPolicyPopup
