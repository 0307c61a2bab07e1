/*
 * Sends events, user ids and user properties to Firebase once the player's consent has been
 * applied. Initialize waits for the Firebase bridge, and OnBridgeReady applies the consents before
 * anything else reaches Firebase. Until then AfterConsent queues the work; the first ApplyConsents
 * releases the queue in call order, and later consent changes only refresh the flags. Custom
 * events translate their name to a catalogue token, while the standard events share SendStandard
 * and use Firebase's own names. Both kinds go through Send, which retries once after a throw, and
 * events with parameters are checked and built in LogEvent.
 */
#include "services/analytics/tracely/firebase/FirebaseAnalyticsService.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "engine/MainThread.h"
#include "framework/bridges/CGFirebaseBridge.h"
#include "framework/logging/LogManager.h"
#include "framework/utilities/CompositeFormat.h"
#include "framework/utilities/MainThreadDispatcher.h"
#include "platform/adjust/Adjust.h"
#include "platform/firebase/Crashlytics.h"
#include "platform/firebase/FirebaseAnalytics.h"
#include "services/analytics/tracely/AnalyticsConsent.h"
#include "services/analytics/tracely/StartWindow.h"
#include "services/analytics/tracely/TracelyUtility.h"
#include "services/analytics/tracely/firebase/InstallSource.h"

namespace CorvellaGames::TracelyModule {

using DataUsageConsent::UserResponse;
using DataUsageConsent::UserResponseName;
using Kitsmith::CGFirebaseBridge;
using Kitsmith::InitializationResult;
using Kitsmith::Utilities::CompositeFormat;
using Kitsmith::Utilities::MainThreadDispatcher;
using platform::firebase::Crashlytics;
using platform::firebase::FirebaseAnalytics;
namespace fb = platform::firebase;

namespace {

// An empty string counts as blank, since all_of is true on an empty range. The unsigned char
// parameter matters: isspace is undefined for negative values, which bytes of UTF-8 text can be
// where char is signed.
bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

void ReportArgument(const std::string& message) {
  Crashlytics::RecordException({"ArgumentException", message, ""});
}

void ReportNullArgument(const std::string& argument) {
  Crashlytics::RecordException(
      {"ArgumentNullException", "Value cannot be null. (Parameter '" + argument + "')", argument});
}

// The built parameters of one event, the text for the debug line and the collected errors.
struct BuiltParameters {
  std::vector<fb::Parameter> parameters;
  std::string log = "Parameters:\n";
  std::string errors;
};

// Turns the map into Firebase parameters without ever rejecting the event: a bad entry is left out
// or replaced, and the reason is added to errors. An absent map gives an empty result. The checks
// run in order (blank name, long name, blank value, long value, type), and an entry is handled by
// the first one it meets.
BuiltParameters BuildParameters(const std::optional<AnalyticsParameters>& map) {
  BuiltParameters built;
  if (!map) return built;
  for (const auto& [name, value] : *map) {
    // The text form serves the blank and length checks and the log; the parameter itself is built
    // from the typed value further down.
    const std::string text = Kitsmith::Analytics::ToText(value);
    // monostate, the variant's "no value", is tested separately so that it counts as blank
    // whatever text ToText gives it.
    const bool valueBlank = std::holds_alternative<std::monostate>(value) || IsBlank(text);
    if (IsBlank(name)) {
      const std::string message =
          CompositeFormat::Format("Parameter [{0}: {1}] is invalid: Name Empty", {name, text});
      ReportArgument(message);
      built.errors += message + "\n";
      continue;
    }
    // size() counts bytes, so a name in a non-Latin script reaches the limit with fewer visible
    // characters.
    if (name.size() > FirebaseAnalyticsService::kParameterNameLimit) {
      const std::string message =
          CompositeFormat::Format("Parameter [{0}: {1}] is invalid: Name Length > {2}",
                                  {name, text, FirebaseAnalyticsService::kParameterNameLimit});
      ReportArgument(message);
      built.errors += message + "\n";
      continue;
    }
    // A blank value is not dropped: the parameter goes out as "..." so the event keeps its key.
    // This case is added to errors but, unlike the name and length cases, is not recorded in
    // Crashlytics.
    if (valueBlank) {
      built.errors +=
          CompositeFormat::Format("Parameter [{0}: {1}] is invalid: Value Empty.", {name, text}) +
          "\n";
      built.parameters.push_back({name, std::string("...")});
      built.log += "[" + name + ": ...]\n";
      continue;
    }
    // The limit depends on the name: a 250-byte text passes as page_title (300) but is dropped
    // under an ordinary name (100).
    const size_t limit = FirebaseAnalyticsService::ParameterValueLimit(name);
    if (text.size() > limit) {
      const std::string message = CompositeFormat::Format(
          "Parameter [{0}: {1}] is invalid: Value Length > {2}", {name, text, limit});
      ReportArgument(message);
      built.errors += message + "\n";
      continue;
    }
    // Narrows the variant to the types a Firebase parameter takes here: text, int64_t and double.
    // A type outside the listed branches yields nullopt and is reported below.
    std::optional<fb::Parameter> parameter = std::visit(
        [&name](const auto& v) -> std::optional<fb::Parameter> {
          using T = std::decay_t<decltype(v)>;
          // The integer types here all fit int64_t exactly. uint64_t does not, so it goes out as a
          // double with the floating types and loses exactness above 2^53: 9007199254740993
          // becomes 9007199254740992.
          if constexpr (std::is_same_v<T, std::string>)
            return fb::Parameter{name, v};
          else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> ||
                             std::is_same_v<T, uint32_t>)
            return fb::Parameter{name, static_cast<int64_t>(v)};
          else if constexpr (std::is_same_v<T, uint64_t> || std::is_same_v<T, float> ||
                             std::is_same_v<T, double>)
            return fb::Parameter{name, static_cast<double>(v)};
          else
            return std::nullopt;
        },
        value);
    if (!parameter) {
      built.errors += "Parameter [" + name + ": " + text + "] is not of a supported type\n";
      built.log += "[" + name + ": ...\n";
      continue;
    }
    built.parameters.push_back(std::move(*parameter));
    built.log += "[" + name + ": " + text + "]\n";
  }
  return built;
}

}  // namespace

// The switch has no default, so compilers can warn when an enumerator is added. A value outside
// the list falls through to the Unspecified text.
const char* ToString(PackageSource source) {
  switch (source) {
    case PackageSource::PackageSourceOther:
      return "PackageSourceOther";
    case PackageSource::PackageSourceStore:
      return "PackageSourceStore";
    case PackageSource::PackageSourceLocalFile:
      return "PackageSourceLocalFile";
    case PackageSource::PackageSourceDownloadedFile:
      return "PackageSourceDownloadedFile";
    case PackageSource::PackageSourceUnspecified:
      break;
  }
  return "PackageSourceUnspecified";
}

size_t FirebaseAnalyticsService::ParameterValueLimit(const std::string& name) {
  if (name == "page_title") return 300;
  if (name == "page_referer") return 420;
  if (name == "page_location") return 1000;
  return 100;
}

FirebaseAnalyticsService& FirebaseAnalyticsService::Instance() {
  return Kitsmith::ResettableInstance<FirebaseAnalyticsService>::Get();
}

void FirebaseAnalyticsService::ResetForTests() {
  Kitsmith::ResettableInstance<FirebaseAnalyticsService>::Reset();
}

Utilities::ILog& FirebaseAnalyticsService::Logger() {
  return Utilities::LogManager::GetLogger("Tracely-Firebase");
}

void FirebaseAnalyticsService::RegisterToModule() {
  Tracely::RegisterService(this);
}

void FirebaseAnalyticsService::Inject() {
  Instance().RegisterToModule();
}

// Starts the timeout only when the bridge is not ready yet, then leaves the outcome to
// OnBridgeReady in both cases.
void FirebaseAnalyticsService::Initialize(SetResult setResult) {
  SJ_MAIN_THREAD_ONLY("FirebaseAnalyticsService::Initialize");
  _resultCallback = std::move(setResult);
  CGFirebaseBridge& bridge = CGFirebaseBridge::Instance();
  Logger().Debug(std::string("Firebase ready: ") + (bridge.Ready() ? "True" : "False"));
  if (!bridge.Ready()) {
    // The context is set before WhenReady is called, because OnBridgeReady uses a non-empty
    // context as the sign that a timeout is running and has to be stopped.
    timeoutContext_ = StartWindowContext("Tracely-Firebase");
    StartTimeout(timeoutContext_, true);
  }
  bridge.WhenReady(Kitsmith::Utilities::Callback<InitializationResult>(
      [this](InitializationResult result) { OnBridgeReady(result); }));
}

void FirebaseAnalyticsService::OnBridgeReady(InitializationResult result) {
  if (!timeoutContext_.empty()) StopTimeout(timeoutContext_);
  if (result != InitializationResult::Initialized) {
    // The reason is set before the result is reported, so it is already in place when the callback
    // runs. On this path ApplyConsents is not called, and queued sends stay queued.
    SetFailureReason(Kitsmith::FailureReason::ThirdParty);
    _resultCallback(InitializationResult::FailedToInitialize);
    return;
  }
  try {
    // Consent first: Firebase hears nothing (no user id, no property, no event) before
    // collection has been set from the player's consent.
    ApplyConsents();
    // The Adjust id comes through a callback, so the start does not wait for it. The work is
    // passed to the main thread because the SDK may answer on another one.
    platform::adjust::Adjust::GetAdid([this](std::string adid) {
      MainThreadDispatcher::Enqueue([this, adid] {
        FirebaseAnalytics::SetUserId(adid);
        Logger().Debug("Firebase user id set to: " + adid);
      });
    });
    // The inner try keeps the install source optional: a failure to read it is logged and the
    // start still succeeds. Without it the outer catch would turn that failure into a failed
    // initialization.
    try {
      const InstallSourceInfo info = GetInstallSourceInformation();
      Logger().Info("Install Source Information:\nInitiating Package Name: " +
                    info.InitiatingPackageName.value_or("") +
                    "\nInstalling Package Name: " + info.InstallingPackageName.value_or("") +
                    "\nOriginating Package Name: " + info.OriginatingPackageName.value_or("") +
                    "\nPackage Source: " + ToString(info.Source) + "\n");
      // Calls Firebase directly and not through this class's SetUserProperty, which would refuse
      // the empty text used when no installing package is known.
      FirebaseAnalytics::SetUserProperty("InstallingPackageName",
                                         info.InstallingPackageName.value_or(""));
      FirebaseAnalytics::SetUserProperty("PackageSource", ToString(info.Source));
    } catch (const std::exception& e) {
      Logger().Error(std::string("Install source information could not be read: ") + e.what());
    }
    _resultCallback(InitializationResult::Initialized);
    // Subscribed after the first ApplyConsents, so later changes of consent run the same method
    // again. The subscription is held in consentUpdated_.
    consentUpdated_ = AnalyticsConsent::Get().SubscribeConsentUpdated(
        Kitsmith::Utilities::Callback<>([this] { ApplyConsents(); }));
  } catch (const std::exception& e) {
    Logger().Fatal(std::string("Error occurred while initializing firebase\n") + e.what());
    SetFailureReason(Kitsmith::FailureReason::ThirdParty);
    _resultCallback(InitializationResult::FailedToInitialize);
  }
}

// Runs once at start and again on each consent update. The template's answer switches collection
// as a whole, while the four vendor answers set Firebase's consent types one by one.
void FirebaseAnalyticsService::ApplyConsents() {
  IAnalyticsConsent& consent = AnalyticsConsent::Get();
  const UserResponse analytics = consent.GetConsent(kTemplateId);
  // Only an explicit Yes enables collection; any other response disables it.
  FirebaseAnalytics::SetAnalyticsCollectionEnabled(analytics == UserResponse::Yes);
  Logger().Debug(std::string("Firebase analytics collection enabled: ") +
                 UserResponseName(analytics));
  constexpr int vendor = 755;
  const UserResponse storage = consent.GetConsent(vendor, GOOGLE_ANALYTICS_STORAGE_PURPOSE_IDS);
  const UserResponse adStorage = consent.GetConsent(vendor, GOOGLE_AD_STORAGE_PURPOSE_IDS);
  const UserResponse userData = consent.GetConsent(vendor, GOOGLE_AD_USER_DATA_PURPOSE_IDS);
  const UserResponse personalization =
      consent.GetConsent(vendor, GOOGLE_AD_PERSONALIZATION_PURPOSE_IDS);
  // Same rule as for collection: a response that is not Yes counts as Denied, so an unanswered
  // purpose grants nothing.
  auto status = [](UserResponse r) {
    return r == UserResponse::Yes ? fb::ConsentStatus::Granted : fb::ConsentStatus::Denied;
  };
  FirebaseAnalytics::SetConsent({{fb::ConsentType::AnalyticsStorage, status(storage)},
                                 {fb::ConsentType::AdStorage, status(adStorage)},
                                 {fb::ConsentType::AdUserData, status(userData)},
                                 {fb::ConsentType::AdPersonalization, status(personalization)}});
  Logger().Debug(std::string("Firebase consent for analytics storage: ") +
                 UserResponseName(storage));
  Logger().Debug(std::string("Firebase consent for ad storage: ") + UserResponseName(adStorage));
  Logger().Debug(std::string("Firebase consent for ad user data: ") + UserResponseName(userData));
  Logger().Debug(std::string("Firebase consent for ad personalization: ") +
                 UserResponseName(personalization));
  // The flag records that consent has been applied, not that it was given. After a refusal the
  // queue is still released, with collection already disabled in Firebase.
  if (collectionSet_) return;
  // Set before the queue runs, so a send that reaches AfterConsent again runs at once and is not
  // put back in a queue that nothing would empty.
  collectionSet_ = true;
  // Moved to a local so that the loop does not walk a member that a send could append to. The
  // clear afterwards is needed because a moved-from vector has no guaranteed content.
  auto waiting = std::move(waitingForConsent_);
  waitingForConsent_.clear();
  for (auto& send : waiting) send();
}

// Runs the action immediately once consent has been applied, otherwise keeps it for ApplyConsents.
// Actions must therefore own their data: callers capture strings and parameters by value, as their
// arguments may be gone by then.
void FirebaseAnalyticsService::AfterConsent(std::function<void()> action) {
  if (collectionSet_) {
    action();
    return;
  }
  waitingForConsent_.push_back(std::move(action));
}

// Gives an event two tries. If the first throws a std::exception, the same send is handed to
// WhenInitialized; if that one throws too, the event is given up with an error in the log. Nothing
// reaches the caller from either try.
void FirebaseAnalyticsService::Send(const std::string& label, const std::string& throwWarning,
                                    std::function<void()> send) {
  AfterConsent([this, label, throwWarning, send = std::move(send)] {
    try {
      send();
    } catch (const std::exception& e) {
      Logger().Warn(throwWarning + "\n" + e.what());
      WhenInitialized(
          [this, label, send] {
            // Needs its own try, as this lambda can run long after the outer catch has been left.
            try {
              send();
            } catch (const std::exception& again) {
              Logger().Error(label + " failed again after initialization: " + again.what());
            }
          },
          label);
    }
  });
}

// The last step for events with parameters: builds them, sends the event and logs what went out.
// shownName is what the log prints and firebaseName is what Firebase receives; they differ for
// custom events, whose token replaces the name.
void FirebaseAnalyticsService::LogEvent(const std::string& label, const std::string& shownName,
                                        const std::string& firebaseName,
                                        const std::optional<AnalyticsParameters>& p) {
  // This also catches a custom event without a token, since SendCustom passes an empty string for
  // it. Such an event is dropped here.
  if (IsBlank(firebaseName)) {
    Logger().Error("EventName is invalid: Empty");
    return;
  }
  BuiltParameters built = BuildParameters(p);
  // Counts the entries passed in, not those that survived the checks. Exceeding the limit is
  // reported but does not stop the event, which is sent with all the built parameters.
  if (p && p->size() > kParameterCountLimit) {
    const std::string message =
        CompositeFormat::Format("Parameter list cannot exceed {0} items", {kParameterCountLimit});
    ReportArgument(message);
    built.errors = message + "\n" + built.errors;
  }
  FirebaseAnalytics::LogEvent(firebaseName, built.parameters);
  Logger().Debug(label + " (" + shownName + "\n" + built.log + ")");
  // One warning gathers all problems of the event, so dropped and replaced parameters can be found
  // under its name.
  if (!IsBlank(built.errors)) Logger().Warn(label + " - " + shownName + " - " + built.errors);
}

// The name is checked at the call, before any queueing, so a bad name is reported even while
// consent is pending. A name of exactly kEventNameLimit bytes is accepted, which is why the
// message says less than the limit plus one.
void FirebaseAnalyticsService::SendCustom(const std::string& eventName,
                                          const std::optional<AnalyticsParameters>& parameters) {
  if (IsBlank(eventName)) {
    Logger().Error("EventName is invalid: Empty");
    ReportNullArgument("eventName");
    return;
  }
  if (eventName.size() > kEventNameLimit) {
    const std::string message =
        CompositeFormat::Format("EventName {0} is too long. It must be less than {1} characters",
                                {eventName, kEventNameLimit + 1});
    Logger().Error(message);
    ReportArgument(message);
    return;
  }
  Send("SendCustom",
       "SendCustom (" + eventName + ") produced an exception, sending WhenInitialized",
       [this, eventName, parameters] {
         // Looked up when the event is sent and not when it is queued, so a retry looks it up
         // again and an exception from the lookup is covered by Send.
         const std::string token =
             TracelyUtility::GetToken<IFirebaseAnalyticsService>(eventName).value_or("");
         LogEvent("SendCustom", eventName, token, parameters);
       });
}

void FirebaseAnalyticsService::SetUserId(const std::string& userId) {
  if (IsBlank(userId)) {
    Logger().Error("UserId is invalid: Empty");
    ReportNullArgument("userId");
    return;
  }
  if (userId.size() > kUserIdLimit) {
    const std::string message = CompositeFormat::Format(
        "UserId is too long. It must be less than {0} characters", {kUserIdLimit + 1});
    Logger().Error(message);
    ReportArgument(message);
    return;
  }
  // Waits for consent but does not go through Send, so a throw here is not retried. OnBridgeReady
  // also sets the user id from the Adjust id, and the later of the two calls decides.
  AfterConsent([userId] { FirebaseAnalytics::SetUserId(userId); });
}

void FirebaseAnalyticsService::SetUserProperty(const std::string& property,
                                               const std::string& value) {
  if (IsBlank(property)) {
    Logger().Error("Property name is invalid: Empty");
    ReportNullArgument("property");
    return;
  }
  // A blank value is refused, so a property cannot be cleared through this method.
  if (IsBlank(value)) {
    Logger().Error("Property value is invalid: Empty");
    ReportNullArgument("value");
    return;
  }
  if (property.size() > kPropertyNameLimit) {
    const std::string message = CompositeFormat::Format(
        "Property name {0} is too long. It must be less than {1} characters",
        {property, kPropertyNameLimit + 1});
    Logger().Error(message);
    ReportArgument(message);
    return;
  }
  if (value.size() > kPropertyValueLimit) {
    const std::string message = CompositeFormat::Format(
        "Property value {0} is too long. It must be less than {1} characters",
        {value, kPropertyValueLimit + 1});
    Logger().Error(message);
    ReportArgument(message);
    return;
  }
  AfterConsent([property, value] { FirebaseAnalytics::SetUserProperty(property, value); });
}

// Shared path of the standard events. written holds the parameters the event defines and extra
// those the caller adds; the event name goes to Firebase unchanged, with no token lookup.
void FirebaseAnalyticsService::SendStandard(const std::string& label, const std::string& event,
                                            const Extra& extra, const AnalyticsParameters& written,
                                            const std::string& throwWarning) {
  // With nothing to attach, the event skips LogEvent and its checks. An extra map that is present
  // but empty does not count as nothing and takes the longer path.
  if (!extra && written.empty()) {
    Send(label, throwWarning, [this, label, event] {
      FirebaseAnalytics::LogEvent(event);
      Logger().Debug(label + " (" + event + ")");
    });
    return;
  }
  // Merged at the call into a copy the lambda owns, with the event's own parameters set after the
  // caller's. Merged entries all count towards the parameter limit: 2 extra ones on an ad
  // impression make 8 if no name repeats.
  AnalyticsParameters parameters = extra.value_or(AnalyticsParameters{});
  for (const auto& [name, value] : written) parameters.Set(name, value);
  Send(label, throwWarning,
       [this, label, event, parameters] { LogEvent(label, event, event, parameters); });
}

void FirebaseAnalyticsService::SendAdImpression(double revenue, const std::string& networkName,
                                                const std::string& adUnitId,
                                                const std::string& adFormat,
                                                const std::string& sdkSource,
                                                const std::string& currency,
                                                const Extra& extraParameters) {
  // revenue goes in as a double and stays numeric under "value", with its currency beside it; the
  // other entries are text.
  SendStandard("SendAdImpression", "ad_impression", extraParameters,
               {{"ad_platform", sdkSource},
                {"ad_source", networkName},
                {"ad_unit_name", adUnitId},
                {"ad_format", adFormat},
                {"value", revenue},
                {"currency", currency}},
               "SendAdImpressionInternal produced an exception, sending WhenInitialized");
}

void FirebaseAnalyticsService::SendAppOpen(const Extra& extra) {
  SendStandard("SendAppOpen", "app_open", extra, {},
               "SendAppOpen produced an exception, sending WhenInitialized");
}

namespace {
// Builds the text logged before a retry: "SendLevelUp" gives "SendLevelUpInternal produced an
// exception, sending WhenInitialized".
std::string Warning(const std::string& label) {
  return label + "Internal produced an exception, sending WhenInitialized";
}
}  // namespace

// The int64_t and double overloads differ only in the type that reaches BuildParameters: 5 is sent
// as an integer, 5.0 as a double.
void FirebaseAnalyticsService::SendEarnVirtualCurrency(const std::string& currency, int64_t amount,
                                                       const Extra& extra) {
  SendStandard("SendEarnVirtualCurrency", "earn_virtual_currency", extra,
               {{"virtual_currency_name", currency}, {"value", amount}},
               Warning("SendEarnVirtualCurrency"));
}

void FirebaseAnalyticsService::SendEarnVirtualCurrency(const std::string& currency, double amount,
                                                       const Extra& extra) {
  SendStandard("SendEarnVirtualCurrency", "earn_virtual_currency", extra,
               {{"virtual_currency_name", currency}, {"value", amount}},
               Warning("SendEarnVirtualCurrency"));
}

void FirebaseAnalyticsService::SendLevelStart(const std::string& levelName, const Extra& extra) {
  SendStandard("SendLevelStart", "level_start", extra, {{"level_name", levelName}},
               Warning("SendLevelStart"));
}

void FirebaseAnalyticsService::SendLevelEnd(const std::string& levelName, bool success,
                                            const Extra& extra) {
  // success is sent as the text "True" or "False", because BuildParameters has no branch for bool.
  SendStandard("SendLevelEnd", "level_end", extra,
               {{"level_name", levelName}, {"success", std::string(success ? "True" : "False")}},
               Warning("SendLevelEnd"));
}

void FirebaseAnalyticsService::SendLevelUp(int64_t level, const Extra& extra) {
  SendStandard("SendLevelUp", "level_up", extra, {{"level", level}}, Warning("SendLevelUp"));
}

void FirebaseAnalyticsService::SendLevelUp(int64_t level, const std::string& character,
                                           const Extra& extra) {
  SendStandard("SendLevelUp", "level_up", extra, {{"level", level}, {"character", character}},
               Warning("SendLevelUp"));
}

// The class comes before the name in the arguments. Both are strings, so swapping them compiles
// and files each value under the other's key.
void FirebaseAnalyticsService::SendScreenView(const std::string& screenClass,
                                              const std::string& screenName, const Extra& extra) {
  SendStandard("SendScreenView", "screen_view", extra,
               {{"screen_name", screenName}, {"screen_class", screenClass}},
               Warning("SendScreenView"));
}

void FirebaseAnalyticsService::SendSpendVirtualCurrency(const std::string& currency,
                                                        const std::string& itemName, int64_t amount,
                                                        const Extra& extra) {
  SendStandard("SendSpendVirtualCurrency", "spend_virtual_currency", extra,
               {{"item_name", itemName}, {"virtual_currency_name", currency}, {"value", amount}},
               Warning("SendSpendVirtualCurrency"));
}

// As with earning, this overload keeps fractional amounts: 2.5 goes out as a double.
void FirebaseAnalyticsService::SendSpendVirtualCurrency(const std::string& currency,
                                                        const std::string& itemName, double amount,
                                                        const Extra& extra) {
  SendStandard("SendSpendVirtualCurrency", "spend_virtual_currency", extra,
               {{"item_name", itemName}, {"virtual_currency_name", currency}, {"value", amount}},
               Warning("SendSpendVirtualCurrency"));
}

void FirebaseAnalyticsService::SendTutorialBegin(const Extra& extra) {
  SendStandard("SendTutorialBegin", "tutorial_begin", extra, {}, Warning("SendTutorialBegin"));
}

void FirebaseAnalyticsService::SendTutorialEnd(const Extra& extra) {
  // The event is called tutorial_complete in Firebase, while the log label keeps the method's
  // name.
  SendStandard("SendTutorialEnd", "tutorial_complete", extra, {}, Warning("SendTutorialEnd"));
}

}  // namespace CorvellaGames::TracelyModule
