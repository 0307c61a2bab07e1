/*
 * Decides which language is in force and carries each switch through to the registered text
 * sources. SetService stores the main service and starts initialization, which picks a code from
 * the device and the stored choice and passes it to ChangeLanguageByCode; a return of focus can
 * enter the same path. Settings, active code, source list and listeners sit in one process-wide
 * store, while the main service belongs to the instance. Initialization fails until a service is
 * set, and the announcement comes after the sources have switched.
 */
#include "services/presentation/localization/Glossara.h"

#include <algorithm>
#include <filesystem>

#include "engine/Log.h"
#include "framework/core/CGUtility.h"
#include "framework/logging/LogManager.h"
#include "services/presentation/localization/BaseLocalizeHelper.h"
#include "services/presentation/localization/DefaultLocalizeService.h"
#include "services/presentation/localization/LocalizationUtility.h"

namespace CorvellaGames::Localization {
namespace {

using Utility::LocalizationUtility;

struct Shared {
  std::unique_ptr<Scriptables::LanguageConfig> config;
  std::string activeLanguageCode;
  std::vector<BaseLocalizeHelper*> helpers;
  Kitsmith::Utilities::CallbackList<std::string> onLanguageChange;
};

// The store is allocated once and never deleted, so a source or listener destroyed during static
// destruction can still leave its list.
Shared& Store() {
  static Shared* shared = new Shared();
  return *shared;
}

}  // namespace

CorvellaGames::Utilities::ILog& Glossara::Log() const {
  const engine::GameObject* object = GetGameObject();
  return CorvellaGames::Utilities::LogManager::GetLogger(object ? object->Name() : "[Glossara]");
}

void Glossara::InjectDefault() {
  SetService("DefaultLocalizeService", std::make_unique<DefaultLocalizeService>());
}

// The service arrives by value, so a refused one is destroyed on return and the first one stays.
// The member is filled before Initialize is called because initialization fails without a main
// service.
void Glossara::SetService(const std::string& name, std::unique_ptr<ILocalizeService> service) {
  Glossara* self = Instance();
  if (!self) return;
  if (self->mainService_) {
    self->Log().Error("Cannot register " + name +
                      ", localization service has already been initialized.");
    return;
  }
  self->mainService_ = std::move(service);
  self->Log().Debug(name + " is registered as sole service Glossara");
  self->Initialize();
}

void Glossara::Initialize(SetResult setResult) {
  if (IsReady()) return;
  if (!Config()) {
    Log().Error("LanguageConfig does not exist.");
    setResult(Kitsmith::InitializationResult::FailedToInitialize);
    return;
  }
  if (!mainService_) {
    setResult(Kitsmith::InitializationResult::FailedToInitialize);
    return;
  }
  // The mark is set last, so a start that stops halfway wipes the folder again next time. The wipe
  // precedes the first language switch, whose fresh copy it would otherwise delete.
  if (!LocalizationUtility::IsFirstLangInitialization()) {
    // Copies from an earlier install may not match this one's hashes: start from nothing.
    std::error_code error;
    std::filesystem::remove_all(LocalizationUtility::PersistentLanguagesFolder(), error);
    LocalizationUtility::CheckRootDirectory();
    LocalizationUtility::SetFirstLangInitialization();
  }
  ChangeLanguageByCode(FetchCurrentLanguage());
  setResult(Kitsmith::InitializationResult::Initialized);
}

void Glossara::InitializeDefault() {
  ChangeLanguageByCode(FetchCurrentLanguage());
}

// A changed device language beats the stored choice: with "fr" stored and the device moved from
// "en" to an offered "de", the result is "de"; with the device still on "en", it is "fr".
std::string Glossara::FetchCurrentLanguage() {
  auto [changed, deviceCode] = CheckSystemLanguage();
  std::optional<std::string> stored = LocalizationUtility::StoredActiveLanguage();
  if (!stored) {
    Log().Info("The first entry: Language is set to System Language " + deviceCode);
    return deviceCode;
  }
  if (changed) {
    Log().Info("Language is set to new System Language " + deviceCode);
    return deviceCode;
  }
  const Scriptables::LanguageConfig* config = Config();
  if (!config || !config->GetLocale(*stored)) {
    Log().Error("Language is set to new System Language " + deviceCode + " because " + *stored +
                " is not present in locales.");
    return deviceCode;
  }
  Log().Info("Language is set to Cached Language " + engine::Log::Escape(*stored));
  return *stored;
}

// Each change is reported once, since the check records what it saw: with "en" recorded and the
// device on "de", the first call stores "de" and returns true, the next returns false.
std::pair<bool, std::string> Glossara::CheckSystemLanguage() {
  const std::string deviceCode =
      platform::locale::SystemLanguage::Code(platform::locale::SystemLanguage::Current());
  const Scriptables::LanguageConfig* config = Config();
  if (!config) return {false, deviceCode};
  auto [found, converted] = config->TryConvertLanguageCode(deviceCode);
  // A language that is not offered yields the default code and leaves the record alone, so going
  // from "de" to such a language and back counts as no change.
  if (!found) return {false, converted};
  std::optional<std::string> stored = LocalizationUtility::StoredSystemLanguage();
  if (stored == converted) return {false, converted};
  LocalizationUtility::SetStoredSystemLanguage(converted);
  // The first check only records the device's language, so that a later change is noticed.
  return {stored.has_value(), converted};
}

// Accepts any configured locale, offered or not, and returns true even when that language is
// already active and nothing is switched.
bool Glossara::ChangeLanguageByCode(const std::string& code) {
  const Scriptables::LanguageConfig* config = Config();
  if (!config || !config->GetLocale(code)) {
    Log().Error("Cannot find a " + code + " in existing locales.");
    return false;
  }
  InvokeLanguageChange(code);
  return true;
}

// The active code is set before the sources run, so code they call already reads the new one.
// ActiveHelpers gives a copy, which lets sources register or leave during the loop; one made
// meanwhile is not switched here.
void Glossara::InvokeLanguageChange(const std::string& newLanguage) {
  Shared& s = Store();
  if (newLanguage == s.activeLanguageCode) return;
  s.activeLanguageCode = newLanguage;
  for (BaseLocalizeHelper* helper : ActiveHelpers()) {
    // A source may be destroyed by an earlier one's switch; call only those still there.
    if (std::find(s.helpers.begin(), s.helpers.end(), helper) == s.helpers.end()) continue;
    helper->Change(newLanguage);
  }
  if (mainService_) mainService_->InvokeLanguageChangeWhenReady();
}

void Glossara::InvokeLanguageChange() {
  Shared& s = Store();
  if (s.onLanguageChange.Count() > 0) s.onLanguageChange.Raise(s.activeLanguageCode);
}

// Acts when focus returns, as the device language may have changed while the app was away. The
// stored choice is not consulted here.
void Glossara::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) return;
  const Scriptables::LanguageConfig* config = Config();
  if (!config || !config->CheckLanguageChangeAtFocusLoss) return;
  auto [changed, code] = CheckSystemLanguage();
  if (!changed) return;
  ChangeLanguageByCode(code);
  Log().Info("Language is set to new System Language " + code + " on focus lost.");
}

std::string Glossara::Get(const std::string& key, const std::string& fallback) {
  Glossara* self = Instance();
  ILocalizeService* service = self ? self->MainService() : nullptr;
  return service ? service->Get(key, fallback) : fallback;
}

std::string Glossara::GetFormatted(const std::string& key, const std::string& arg0,
                                   const std::string& fallback) {
  Glossara* self = Instance();
  ILocalizeService* service = self ? self->MainService() : nullptr;
  return service ? service->GetFormatted(key, arg0, fallback) : fallback;
}

std::string Glossara::GetFormatted(const std::string& key, const std::string& arg0,
                                   const std::string& arg1, const std::string& fallback) {
  Glossara* self = Instance();
  ILocalizeService* service = self ? self->MainService() : nullptr;
  return service ? service->GetFormatted(key, arg0, arg1, fallback) : fallback;
}

std::string Glossara::GetFormatted(const std::string& key, const std::string& arg0,
                                   const std::string& arg1, const std::string& arg2,
                                   const std::string& fallback) {
  Glossara* self = Instance();
  ILocalizeService* service = self ? self->MainService() : nullptr;
  return service ? service->GetFormatted(key, arg0, arg1, arg2, fallback) : fallback;
}

// font is overwritten on every path, and false does not mean it is empty: without a special font
// it takes DefaultFont, which may itself be empty, and without settings it is cleared.
bool Glossara::TryGetSpecialFontAsset(const std::string& code,
                                      std::optional<Models::SerializedFontData>& font) {
  const Scriptables::LanguageConfig* config = Config();
  if (!config) {
    font.reset();
    return false;
  }
  auto it = config->SpecialFonts.find(code);
  if (it == config->SpecialFonts.end()) {
    font = config->DefaultFont;
    return false;
  }
  font = it->second;
  return true;
}

const std::string& Glossara::ActiveLanguageCode() {
  return Store().activeLanguageCode;
}

// A failed load leaves the pointer null, so the next call tries again. The store keeps ownership;
// the result must not be held across ResetForTesting.
const Scriptables::LanguageConfig* Glossara::Config() {
  Shared& s = Store();
  if (!s.config) s.config = Kitsmith::CGUtility::LoadConfig<Scriptables::LanguageConfig>();
  return s.config.get();
}

std::vector<Models::Locale> Glossara::ActiveLocales() {
  const Scriptables::LanguageConfig* config = Config();
  return config ? config->ActiveLocales() : std::vector<Models::Locale>{};
}

Kitsmith::Utilities::CallbackList<std::string>& Glossara::OnLanguageChange() {
  return Store().onLanguageChange;
}

std::vector<BaseLocalizeHelper*> Glossara::ActiveHelpers() {
  return Store().helpers;
}

void Glossara::RegisterHelper(BaseLocalizeHelper* helper) {
  Store().helpers.push_back(helper);
}

// The list holds plain pointers, so a source has to be taken out before its memory goes. Every
// occurrence is removed, as RegisterHelper does not look for duplicates.
void Glossara::UnregisterHelper(BaseLocalizeHelper* helper) {
  auto& helpers = Store().helpers;
  helpers.erase(std::remove(helpers.begin(), helpers.end(), helper), helpers.end());
}

// Sources and listeners stay registered. With the active code empty, the next switch runs in full
// even to the language used before.
void Glossara::ResetForTesting() {
  Shared& s = Store();
  s.config.reset();
  s.activeLanguageCode.clear();
}

}  // namespace CorvellaGames::Localization
