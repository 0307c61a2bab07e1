// The records that the consent-management SDK stand-in (Usercentrics) hands to its callers:
// the ready status, the consent strings' carriers, the consent events and the options and
// banner settings it takes. Plain values.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::usercentrics {

// One service's consent. status starts false, so a record that nobody fills in reads as not
// consented.
struct UsercentricsServiceConsent {
  std::string templateId;
  bool status = false;
  std::string dataProcessor;  // the service's display name
  std::string version = "1.0.0";
  bool isEssential = false;
};

// regionCode may be empty, as in the scenario's default location of "DE" with no region, so
// readers must not rely on it.
struct UsercentricsLocation {
  std::string countryCode;
  std::string regionCode;
};

struct GeolocationRuleset {
  std::string activeSettingsId;
  bool bannerRequiredAtLocation = false;
};

struct UsercentricsReadyStatus {
  bool shouldCollectConsent = false;
  std::vector<UsercentricsServiceConsent> consents;
  GeolocationRuleset geolocationRuleset;
  UsercentricsLocation location;
};

// The numbers are fixed explicitly; keep them when adding a variant, as code that stores or casts
// them would otherwise change meaning.
enum class UsercentricsVariant { Default = 0, CCPA = 1, TCF = 2 };

struct CmpData {
  UsercentricsVariant activeVariant = UsercentricsVariant::Default;
  std::string settingsId;
};

// Handed over through GetTCFData's callback, which may never come, unlike the CMP,
// additional-consent and US-privacy records, which are returned directly as optionals.
struct TCFData {
  std::string tcString;
  std::vector<int> vendorIds;  // the vendors the CMP shows
};

struct AdditionalConsentModeData {
  std::string acString;
};

struct USPData {
  std::string uspString;
};

// Carries the TC, US-privacy and AC strings together with the services, so a subscriber need not
// query each one separately.
struct UpdatedConsentEvent {
  std::string controllerId;
  std::string tcString;
  std::string uspString;
  std::string acString;
  std::vector<UsercentricsServiceConsent> consents;
};

struct ConsentApplied {
  std::string templateId;
  std::string name;
  bool consent = false;
  bool mediated = false;
};

struct MediationResultEvent {
  std::vector<ConsentApplied> applied;
};

// Zero means AcceptAll here, so a zeroed value would read as full consent. That is why the
// response below names NoInteraction (3) as its default explicitly.
enum class UsercentricsUserInteraction {
  AcceptAll = 0,
  DenyAll = 1,
  Granular = 2,
  NoInteraction = 3
};

struct UsercentricsConsentUserResponse {
  UsercentricsUserInteraction userInteraction = UsercentricsUserInteraction::NoInteraction;
  std::string controllerId;
  std::vector<UsercentricsServiceConsent> consents;
};

struct UsercentricsAndroidOptions {
  std::string statusBarColor;
  bool disableSystemBackButton = false;
};

// Read from Usercentrics::Options, which has to be filled in before Initialize. The default
// timeoutMillis of 10000 is 10 seconds.
struct UsercentricsOptions {
  std::string defaultLanguage = "en";
  std::string version = "latest";
  bool debugMode = false;
  int timeoutMillis = 10000;
  int networkMode = 0;  // 0 world, 1 EU servers
  bool consentMediation = false;
  UsercentricsAndroidOptions android;
};

// Separate from UsercentricsAndroidOptions despite the shared field names: these values travel
// with the banner settings of a layer, the others with the start options.
struct AndroidGeneralStyleSettings {
  bool fullscreen = false;
  std::string statusBarColor;
  bool disableSystemBackButton = false;
};

struct GeneralStyleSettings {
  AndroidGeneralStyleSettings android;
};

// The close button is opt-in: with the default, a second layer offers only accept and deny.
struct SecondLayerStyleSettings {
  bool showCloseButton = false;
};

struct BannerSettings {
  GeneralStyleSettings generalStyleSettings;
  SecondLayerStyleSettings secondLayerStyleSettings;
};

}  // namespace platform::usercentrics
