/*
 * Starts the Admost settings provider and answers typed reads from it. The start only waits for
 * the Admost bridge, under the shared time-out when the bridge is not up yet, and passes its
 * result on. Each read first finds the module's default for the key, converts it to the type the
 * SDK getter wants and lets the getter choose between the remote value and that default.
 */
#include "services/analytics/tunara/AdmostRemoteConfigService.h"

#include "engine/MainThread.h"
#include "framework/bridges/CGAdmostBridge.h"
#include "framework/managers/TimeoutManager.h"
#include "platform/admost/AMRRemoteConfig.h"

namespace CorvellaGames::TunaraModule {
namespace {

using Kitsmith::InitializationResult;
using Kitsmith::RemoteFieldKind;
using Kitsmith::RemoteValue;
using platform::admost::AMRRemoteConfig;

// Integers are tried first, so a large one never passes through a float and loses digits. A
// fraction is cut toward zero: 2.9 becomes 2. A default of none of these types gives 0.
int64_t AsLong(const RemoteValue& v) {
  if (auto n = v.AnyInteger()) return *n;
  if (auto f = v.Get<float>()) return static_cast<int64_t>(*f);
  if (auto d = v.Get<double>()) return static_cast<int64_t>(*d);
  if (auto b = v.Get<bool>()) return *b ? 1 : 0;
  return 0;
}

double AsDouble(const RemoteValue& v) {
  if (auto f = v.Get<float>()) return *f;
  if (auto d = v.Get<double>()) return *d;
  if (auto n = v.AnyInteger()) return static_cast<double>(*n);
  return 0.0;
}

// Any non-zero integer default counts as true, so -1 does as well as 1.
bool AsBool(const RemoteValue& v) {
  if (auto b = v.Get<bool>()) return *b;
  if (auto n = v.AnyInteger()) return *n != 0;
  return false;
}

}  // namespace

void AdmostRemoteConfigService::ResetForTests() {
  Kitsmith::ResettableInstance<AdmostRemoteConfigService>::Reset();
}

void AdmostRemoteConfigService::Register() {
  Instance().RegisterToModule();
}

void AdmostRemoteConfigService::Initialize(SetResult setResult) {
  SJ_MAIN_THREAD_ONLY("AdmostRemoteConfigService::Initialize");
  setResult_ = std::move(setResult);
  Kitsmith::CGAdmostBridge& bridge = Kitsmith::CGAdmostBridge::Instance();
  // With the bridge already up the result is reported inside this call and no time-out is started.
  if (bridge.Ready()) {
    setResult_(InitializationResult::Initialized);
    return;
  }
  StartTimeout(Kitsmith::Managers::TimeoutManager::InitializationContext);
  bridge.WhenReady([this](InitializationResult result) {
    // The time-out contexts live on the main thread; the report is passed on where it came.
    auto stop = [this] { StopTimeout(Kitsmith::Managers::TimeoutManager::InitializationContext); };
    // Stops the time-out at once on the main thread, so it is over before the result is reported
    // below; from another thread the stop is queued and may run after the report.
    if (engine::MainThread::IsMainThread())
      stop();
    else
      engine::MainThread::Post(stop);
    // The reason is set before the report, so that whoever reacts to the result can already read
    // it.
    if (result != InitializationResult::Initialized)
      SetFailureReason(Kitsmith::FailureReason::ThirdParty);
    setResult_(result);
  });
}

// A key without a recorded default is logged and returns an empty result; the SDK is not asked,
// because its getters need a default to fall back on.
RemoteValueResult AdmostRemoteConfigService::GetValue(const Kitsmith::RemoteFieldType& type,
                                                      const std::string& key) {
  RemoteValueResult out;
  const RemoteValue* fallback = Tunara::Instance().FindDefault(key);
  if (!fallback) {
    Logger().Error(key + " isn't in defaultValues dictionary. Returning\"default\"...");
    return out;
  }
  switch (type.kind) {
    // Read as a number, then tagged with the enum's type name.
    case RemoteFieldKind::Enum:
      out.value =
          RemoteValue::Enum(AMRRemoteConfig::getLong(key, AsLong(*fallback), false), type.name);
      break;
    case RemoteFieldKind::Bool:
      out.value = AMRRemoteConfig::getBoolean(key, AsBool(*fallback), false);
      break;
    // Keeps the low 32 bits without a range check: 4294967297 becomes 1 and 2147483648 becomes
    // -2147483648.
    case RemoteFieldKind::Int32:
      out.value = static_cast<int32_t>(
          static_cast<uint32_t>(AMRRemoteConfig::getLong(key, AsLong(*fallback), false)));
      break;
    case RemoteFieldKind::Int64:
      out.value = AMRRemoteConfig::getLong(key, AsLong(*fallback), false);
      break;
    case RemoteFieldKind::Float:
      out.value = static_cast<float>(AMRRemoteConfig::getDouble(key, AsDouble(*fallback), false));
      break;
    case RemoteFieldKind::Double:
      out.value = AMRRemoteConfig::getDouble(key, AsDouble(*fallback), false);
      break;
    case RemoteFieldKind::Text:
    // Structures are read as text too and are not parsed here. A text default goes in unchanged, a
    // null one as an empty string, any other in its ToString form.
    case RemoteFieldKind::Structure: {
      std::string text = fallback->Kind() == Kitsmith::RemoteValueKind::Text
                             ? *fallback->TryGet<std::string>()
                             : (fallback->IsNull() ? std::string() : fallback->ToString());
      out.value = AMRRemoteConfig::getString(key, text, false);
      break;
    }
  }
  return out;
}

}  // namespace CorvellaGames::TunaraModule
