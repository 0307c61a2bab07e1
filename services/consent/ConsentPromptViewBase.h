// Base of every consent prompt (the default pop-up and the headless prompt): a scene
// component that the consent module creates from a registered template, starts with
// Initialize and hears from through OnPromptDismissed. Main thread.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace CorvellaGames::DataUsageConsent {

class ConsentPromptViewBase : public engine::Component {
 public:
  std::function<void()> OnPromptDismissed;  // set by the consent module

  virtual void Initialize() = 0;
  void NotifyPromptDismissed() {
    if (OnPromptDismissed) OnPromptDismissed();
  }
};

// Named templates of prompts: a builder makes the prompt's object tree and returns the prompt
// on its root. The consent settings name the template the module uses.
class ConsentPromptTemplates {
 public:
  using Builder = std::function<ConsentPromptViewBase*()>;
  static void Register(const std::string& name, Builder builder);
  // The new prompt, or null when no template of that name exists.
  static ConsentPromptViewBase* Instantiate(const std::string& name);
};

}  // namespace CorvellaGames::DataUsageConsent
