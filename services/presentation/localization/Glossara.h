// The SDK's localization module: a component singleton ("[Glossara]", kept across scene loads)
// that picks the language at start-up from the device's language and the player's stored
// choice, switches every registered text source to it and announces the change. Texts come
// from its one main service (the language-file service by default) or from a view's own source.
// Main thread; OnLanguageChange may be joined and left from any thread and is raised on the
// main thread after every successful switch.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/AsyncSingletonBehaviour.h"
#include "framework/logging/ILog.h"
#include "framework/utilities/CallbackList.h"
#include "services/presentation/localization/ILocalizeHelper.h"
#include "services/presentation/localization/LanguageConfig.h"

namespace CorvellaGames::Localization {

class BaseLocalizeHelper;

class Glossara : public Kitsmith::AsyncSingletonBehaviour<Glossara> {
 public:
  using AsyncSingletonBehaviour::Initialize;

  // Start-up hook (before the first scene): registers the language-file service and starts.
  static void InjectDefault();
  // Makes service the main text service and starts the module; refused once one is set.
  static void SetService(const std::string& name, std::unique_ptr<ILocalizeService> service);

  // The main service's text, or the fallback when there is none.
  static std::string Get(const std::string& key, const std::string& fallback);
  static std::string GetFormatted(const std::string& key, const std::string& arg0,
                                  const std::string& fallback);
  static std::string GetFormatted(const std::string& key, const std::string& arg0,
                                  const std::string& arg1, const std::string& fallback);
  static std::string GetFormatted(const std::string& key, const std::string& arg0,
                                  const std::string& arg1, const std::string& arg2,
                                  const std::string& fallback);

  // The special font of a language; false with the default font when it has none.
  static bool TryGetSpecialFontAsset(const std::string& code,
                                     std::optional<Models::SerializedFontData>& font);

  // Switches to a configured locale; false (and an error line) for an unknown code.
  bool ChangeLanguageByCode(const std::string& code);
  void InitializeDefault();
  // Raises OnLanguageChange with the language in force, when anyone listens.
  static void InvokeLanguageChange();

  // The language in force; empty until the first switch.
  static const std::string& ActiveLanguageCode();
  // "Config/LanguageConfig", loaded on the first read that finds it and kept.
  static const Scriptables::LanguageConfig* Config();
  static std::vector<Models::Locale> ActiveLocales();
  ILocalizeService* MainService() const { return mainService_.get(); }
  // Raised with the new language code after every successful switch.
  static Kitsmith::Utilities::CallbackList<std::string>& OnLanguageChange();

  // The text sources made so far, in the order they were made; a source leaves when destroyed.
  static std::vector<BaseLocalizeHelper*> ActiveHelpers();
  static void RegisterHelper(BaseLocalizeHelper* helper);
  static void UnregisterHelper(BaseLocalizeHelper* helper);

  // Tests: forget the settings and the language in force.
  static void ResetForTesting();

 protected:
  void Initialize(SetResult setResult) override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  std::string FetchCurrentLanguage();
  // The device's language, converted to an offered code, and whether it changed since the
  // last check.
  std::pair<bool, std::string> CheckSystemLanguage();
  void InvokeLanguageChange(const std::string& newLanguage);
  CorvellaGames::Utilities::ILog& Log() const;

  std::unique_ptr<ILocalizeService> mainService_;
};

}  // namespace CorvellaGames::Localization
