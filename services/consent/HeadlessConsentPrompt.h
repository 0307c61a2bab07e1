// The consent prompt of a run without a player (tests, the headless runner): it answers by
// itself in the frame after it was started, with the scripted answer or the command line's
// "--consent=accept|deny" (accept records Yes, deny records No). Registered as the template
// "HeadlessConsentPrompt". Main thread.
#pragma once

#include <optional>

#include "framework/consent/ConsentTypes.h"
#include "services/consent/ConsentPromptViewBase.h"

namespace CorvellaGames::DataUsageConsent {

class HeadlessConsentPrompt : public ConsentPromptViewBase {
 public:
  static constexpr const char* kTemplateName = "HeadlessConsentPrompt";

  // The answer given by the command line or the script; none when neither says.
  static std::optional<UserResponse> ScriptedAnswer();
  static void SetScriptedAnswer(std::optional<UserResponse> answer);

  void Initialize() override;

 protected:
  void Update() override;

 private:
  bool answerPending_ = false;
};

}  // namespace CorvellaGames::DataUsageConsent
