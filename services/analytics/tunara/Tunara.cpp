/*
 * Keeps the fields of registered settings assets in step with the provider services, through a
 * cache that outlives the run. Registering an asset binds its fields and applies their cached
 * values, or seeds the cache from them. Initialize waits for consent, starts the providers and,
 * once as many have reported as are registered, runs a pass from provider to cache to field. With
 * no network the pass reads the cache alone, and a later reconnection starts the providers for a
 * pass that refreshes only the cache. Providers must be registered before Initialize, which
 * otherwise fails with NoService.
 */
#include "services/analytics/tunara/Tunara.h"

#include <limits>
#include <stdexcept>

#include "engine/MainThread.h"
#include "engine/app/Application.h"
#include "framework/consent/IConsentModule.h"
#include "framework/core/RemoteSettingsGate.h"
#include "framework/logging/LogManager.h"
#include "framework/managers/InternetConnectionManager.h"
#include "framework/vaulty/VaultyPreferences.h"
#include "services/analytics/tunara/TunaraDebugger.h"
#include "services/analytics/tunara/TunaraUtility.h"

namespace CorvellaGames::TunaraModule {

using Kitsmith::InitializationResult;
using Kitsmith::IRemoteSettingsAsset;
using Kitsmith::RemoteEnum;
using Kitsmith::RemoteField;
using Kitsmith::RemoteFieldKind;
using Kitsmith::RemoteSettingParser;
using Kitsmith::RemoteValue;
using Kitsmith::RemoteValueKindName;
using Kitsmith::Managers::InternetConnectionManager;
using Kitsmith::Managers::NetworkReachability;
namespace Vaulty = VaultyModule;

namespace {

// What the framework's modules see of Tunara: always the current instance.
class RemoteSettingsAdapter : public Kitsmith::IRemoteSettings {
 public:
  void WhenReady(Kitsmith::Utilities::Callback<InitializationResult> callback) override {
    Tunara::Instance().WhenReady(std::move(callback));
  }
  void RegisterConfig(IRemoteSettingsAsset* asset) override { Tunara::RegisterConfig(asset); }
};

// Allocated once and not deleted, so the pointer handed to the gate stays valid across resets of
// the module and during static destruction.
RemoteSettingsAdapter& Adapter() {
  static auto* adapter = new RemoteSettingsAdapter();
  return *adapter;
}

// The cache keeps the values a remote field can hold; other stored kinds read as absent.
std::optional<RemoteValue> FromStored(const Vaulty::Value& v) {
  switch (v.Kind()) {
    case Vaulty::ValueKind::Null:
      return RemoteValue();
    case Vaulty::ValueKind::Boolean:
      return RemoteValue(*v.TryAs<bool>());
    case Vaulty::ValueKind::Int32:
      return RemoteValue(*v.TryAs<int32_t>());
    case Vaulty::ValueKind::Int64:
      return RemoteValue(*v.TryAs<int64_t>());
    case Vaulty::ValueKind::Single:
      return RemoteValue(*v.TryAs<float>());
    case Vaulty::ValueKind::Double:
      return RemoteValue(*v.TryAs<double>());
    case Vaulty::ValueKind::String:
      return RemoteValue(*v.TryAs<std::string>());
    // OpenCache skips an entry that reads as none, and the next SaveCache then drops it from the
    // store, because it rewrites the whole map.
    default:
      return std::nullopt;
  }
}

// An enumeration object is stored as its 32-bit value: the store has no enumeration kind.
Vaulty::Value ToStored(const RemoteValue& v) {
  switch (v.Kind()) {
    case Kitsmith::RemoteValueKind::Null:
      return Vaulty::Value();
    case Kitsmith::RemoteValueKind::Bool:
      return Vaulty::Value(*v.TryGet<bool>());
    case Kitsmith::RemoteValueKind::Int32:
      return Vaulty::Value(*v.TryGet<int32_t>());
    case Kitsmith::RemoteValueKind::Int64:
      return Vaulty::Value(*v.TryGet<int64_t>());
    case Kitsmith::RemoteValueKind::Float:
      return Vaulty::Value(*v.TryGet<float>());
    case Kitsmith::RemoteValueKind::Double:
      return Vaulty::Value(*v.TryGet<double>());
    case Kitsmith::RemoteValueKind::Text:
      return Vaulty::Value(*v.TryGet<std::string>());
    case Kitsmith::RemoteValueKind::Enum:
      // The value comes back from the store as an Int32 with no type name; AsEnum rebuilds the
      // enumeration from the field's type when the entry is next used.
      return Vaulty::Value(static_cast<int32_t>(v.TryGet<RemoteEnum>()->value));
  }
  return Vaulty::Value();
}

// The enumeration value of an integer of any kind that fits the field (32 bits), else none.
std::optional<RemoteValue> AsEnum(const RemoteField& field, const RemoteValue& v) {
  // The range is checked before the value is narrowed: 3000000000 held as an Int64 is above
  // 2147483647 and gives none, while 7 of any integer kind gives the enumeration value 7.
  std::optional<int64_t> n = v.AnyInteger();
  if (!n || *n < std::numeric_limits<int32_t>::min() || *n > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return RemoteValue::Enum(*n, field.type.name);
}

std::string Quoted(const RemoteValue& v) {
  return "\"" + v.ToString() + "\"";
}

}  // namespace

// The values map is the working copy that lookups and updates use. The store is read once at
// opening and written only by SaveCache.
struct Tunara::Cache {
  std::unique_ptr<Vaulty::VaultyPreferences> store;
  std::map<std::string, RemoteValue> values;
};

// The gate gets the adapter rather than this object, so after a reset its calls reach the new
// instance and not a destroyed one.
Tunara::Tunara() {
  Kitsmith::RemoteSettingsGate::Provide(&Adapter());
}
Tunara::~Tunara() = default;

void Tunara::ResetForTests() {
  Kitsmith::ResettableInstance<Tunara>::Reset();
}

CorvellaGames::Utilities::ILog& Tunara::Logger() {
  return CorvellaGames::Utilities::LogManager::GetLogger("Tunara");
}

// The version check belongs to the first opening, so that an asset registered before the
// first-scene hook never takes a value cached by another version of the app.
Tunara::Cache& Tunara::OpenCache() {
  if (cache_) return *cache_;
  cache_ = std::make_unique<Cache>();
  // With autosave off, changes wait for the explicit Save in SaveCache.
  cache_->store = Vaulty::Vaulty::Preferences(CacheStoreId, {}, /*autosave=*/false);
  for (const auto& [key, stored] : cache_->store->StoredValuesMap())
    if (auto value = FromStored(stored)) cache_->values[key] = std::move(*value);
  const std::string& version = engine::Application::Version();
  auto it = cache_->values.find(VersionKey);
  std::string cachedVersion;
  if (it != cache_->values.end())
    if (const std::string* text = it->second.TryGet<std::string>()) cachedVersion = *text;
  // A version entry that is missing or not text leaves cachedVersion empty and so counts as a
  // mismatch. For example, a cache written by 1.2 and opened by 1.3 loses every value and keeps
  // only the new version entry; the store itself changes at the next SaveCache.
  if (cachedVersion != version) {
    cache_->values.clear();
    cache_->values[VersionKey] = RemoteValue(version);
  }
  return *cache_;
}

void Tunara::SaveCache() {
  Cache& cache = OpenCache();
  auto& stored = cache.store->StoredValuesMap();
  // Clearing first makes entries erased from the working copy disappear from the store as well.
  stored.clear();
  for (const auto& [key, value] : cache.values) stored[key] = ToStored(value);
  cache.store->Save();
}

// The pointer refers into the map: it survives insertions of other keys but not the erasing of its
// own entry, so use it at once. Null means the id has no entry, which differs from an entry
// holding a null value.
const RemoteValue* Tunara::FindCached(const std::string& id) {
  Cache& cache = OpenCache();
  auto it = cache.values.find(id);
  return it == cache.values.end() ? nullptr : &it->second;
}

// Returns a copy, with the version entry among the settings.
std::vector<std::pair<std::string, RemoteValue>> Tunara::CachedEntries() {
  Cache& cache = OpenCache();
  return {cache.values.begin(), cache.values.end()};
}

// The result points into a vector that InitializeConfig grows, so it must not be kept across a
// registration.
const RemoteValue* Tunara::FindDefault(const std::string& id) const {
  for (const DefaultEntry& entry : defaults_)
    if (entry.id == id) return &entry.value;
  return nullptr;
}

void Tunara::PreInitialize() {
  SJ_MAIN_THREAD_ONLY("Tunara::PreInitialize");
  Tunara& module = Instance();
  // The cache is opened, and its version checked, even when no asset is listed.
  module.OpenCache();
  if (TunaraConfig* config = Config()) {
    std::vector<IRemoteSettingsAsset*> listed;
    for (const std::string& name : config->configList) {
      IRemoteSettingsAsset* asset = Kitsmith::RemoteSettingsGate::FindAsset(name);
      if (!asset) {
        module.Logger().Warn("Settings asset " + name + " of configList is not available.");
        continue;
      }
      // An asset is taken once, whether it registered itself earlier or configList names it twice.
      bool known = false;
      for (auto* a : module.configList_) known = known || a == asset;
      for (auto* a : listed) known = known || a == asset;
      if (!known) listed.push_back(asset);
    }
    // Listed assets go ahead of those already registered, in configList order. With A and B listed
    // and C registered earlier, the result is A, B, C.
    module.configList_.insert(module.configList_.begin(), listed.begin(), listed.end());
  }
  // The loop runs over a copy, so an asset registered while fields are being written cannot
  // invalidate the iteration.
  std::vector<IRemoteSettingsAsset*> assets = module.configList_;
  for (IRemoteSettingsAsset* asset : assets) {
    if (!asset) continue;
    module.Logger().Info("Fetching remote values from " + asset->RemoteAssetName());
    module.InitializeConfig(asset);
  }
}

void Tunara::Inject() {
  SJ_MAIN_THREAD_ONLY("Tunara::Inject");
  Tunara& module = Instance();
  module.InitializeDebugger();
  TunaraConfig* config = Config();
  // Without a config asset nothing starts here, and Initialize has to be called explicitly.
  if (config && config->AutoInitialize) {
    module.Logger().Info("Auto Initializing");
    module.Initialize();
  }
}

void Tunara::RegisterConfig(IRemoteSettingsAsset* asset) {
  SJ_MAIN_THREAD_ONLY("Tunara::RegisterConfig");
  Tunara& module = Instance();
  if (!asset) {
    module.Logger().Error("You can't register a null object!");
    return;
  }
  // A repeated registration stops here; going on would bind the same fields a second time.
  for (auto* known : module.configList_)
    if (known == asset) return;
  module.configList_.push_back(asset);
  // Cached values reach the fields right away, before any provider has started. Bindings added
  // after a pass are served only by a later pass.
  module.InitializeConfig(asset);
}

void Tunara::RegisterService(const std::string& name, IRemoteSettingsService* service) {
  SJ_MAIN_THREAD_ONLY("Tunara::RegisterService");
  Tunara& module = Instance();
  // The first registration under a name wins, which keeps names unique for the provider lookup in
  // SyncField.
  for (const auto& [known, s] : module.services_) {
    if (known == name) {
      module.Logger().Warn(name + " is already registered.");
      return;
    }
  }
  module.services_.emplace_back(name, service);
  module.Logger().Debug(name + " is registered.");
}

std::vector<IRemoteSettingsAsset*> Tunara::ConfigList() {
  return Instance().configList_;
}

void Tunara::InitializeConfig(IRemoteSettingsAsset* asset) {
  const auto& fields = asset->RemoteFields().Fields();
  for (size_t i = 0; i < fields.size(); ++i) {
    const RemoteField& field = fields[i];
    // This must come before the field is read: it may write the cached value into the field, so
    // the default recorded below is the cached value when one was applied, and otherwise the
    // field's own.
    std::string cacheId = LoadOrCreateCache(asset, field);
    RemoteValue current = TunaraUtility::ExtractValue(field);
    bool found = false;
    for (DefaultEntry& entry : defaults_) {
      if (entry.id != cacheId) continue;
      found = true;
      // When several fields share a cache id, the first one records the default and a later one
      // replaces it only if flagged useAsDefault.
      if (field.useAsDefault) entry.value = current;
    }
    if (!found) defaults_.push_back({cacheId, current});
    // The binding holds an index, and each pass looks the field up in the asset's table again, so
    // the table's order must not change after registration.
    bindings_.push_back({asset, i});
    Logger().Debug(
        field.key + " (" + field.fieldName + " - cache id: " + cacheId +
        ") is waiting for configuration with default value: " + FindDefault(cacheId)->ToString());
  }
}

std::string Tunara::LoadOrCreateCache(IRemoteSettingsAsset* asset, const RemoteField& field) {
  Cache& cache = OpenCache();
  std::string id = TunaraUtility::GetCacheId(field.key, asset->RemoteAssetName(), field.fieldName);
  auto it = cache.values.find(id);
  // First sight of this field: its present value seeds the cache and the field is left alone.
  if (it == cache.values.end()) {
    cache.values[id] = TunaraUtility::ExtractValue(field);
    return id;
  }
  // Working on a copy lets a null become empty text for the write without changing the entry, and
  // keeps the value readable while readd erases that entry.
  RemoteValue v = it->second;
  if (v.IsNull() && field.type.kind == RemoteFieldKind::Text) v = RemoteValue("");
  auto readd = [&](const std::string& problem) {
    Logger().Error("Re-adding " + field.key + " to cache", std::runtime_error(problem));
    cache.values.erase(id);
    cache.values[id] = TunaraUtility::ExtractValue(field);
  };
  // Here the entry holds JSON text that field.write parses. Enumerations are excluded even with
  // the JSON parser, since they are cached as integers.
  if (field.parser == RemoteSettingParser::JSON && field.type.kind != RemoteFieldKind::Enum) {
    if (v.IsNull()) return id;
    const std::string* text = v.TryGet<std::string>();
    if (!text) {
      readd("Specified cast is not valid: " + std::string(RemoteValueKindName(v.Kind())) +
            " is not text");
      return id;
    }
    if (text->empty()) return id;
    // Text that fails to parse is only logged and stays cached, whereas an entry of the wrong kind
    // is replaced through readd above.
    if (auto error = field.write(v))
      Logger().Error("Couldn't parse " + field.fieldName + " (" + field.type.name + "): " + *text,
                     std::runtime_error(*error));
    return id;
  }
  if (field.type.kind == RemoteFieldKind::Enum) {
    // Any integer kind is the enumeration's value (a provider may give an Int64 or an
    // enumeration object); the entry keeps its 32-bit form.
    if (auto e = AsEnum(field, v)) {
      if (auto error = field.write(*e)) {
        readd(*error);
        return id;
      }
      cache.values[id] = TunaraUtility::ExtractValue(field);
      return id;
    }
    // The entry is not an integer or does not fit 32 bits, so the field's own value takes its
    // place and is written back if it fits.
    RemoteValue replacement = TunaraUtility::ExtractValue(field);
    cache.values.erase(id);
    cache.values[id] = replacement;
    if (auto e = AsEnum(field, replacement)) field.write(*e);
    return id;
  }
  if (auto error = field.write(v)) readd(*error);
  return id;
}

void Tunara::Initialize(SetResult setResult) {
  SJ_MAIN_THREAD_ONLY("Tunara::Initialize");
  // Kept as a member because a start can report more than once: a failure while offline, then
  // again after the late restart.
  initEvent_ = std::move(setResult);
  if (services_.empty()) {
    SetReady(InitializationResult::FailedToInitialize, Kitsmith::FailureReason::NoService);
    return;
  }
  if (InternetConnectionManager::NetworkReachability() == NetworkReachability::NotReachable) {
    Logger().Error("No internet connection! Syncing with cached values");
    // The pass comes before the report, so whoever hears of the failure already finds the cached
    // values in the fields.
    RunPass(Pass::Offline);
    SetReady(InitializationResult::FailedToInitialize, Kitsmith::FailureReason::NoInternet);
    // Dropping the earlier subscription first leaves at most one, even if Initialize runs offline
    // repeatedly.
    reachability_.Disconnect();
    reachability_ = InternetConnectionManager::NetworkReachabilityChanged().Add(
        [this](NetworkReachability r) { OnNetworkReachabilityChanged(r); });
    return;
  }
  Kitsmith::IConsentModule* consent = Kitsmith::ConsentModule::Get();
  if (!consent) {
    InitializeServices();
    return;
  }
  if (!consent->Ready())
    Logger().Warn(
        "DataUsageConsentManager is required for Tunara. Will continue after "
        "DataUsageConsentManager initialization");
  // The consent result is not looked at: the providers start once the consent module has reported,
  // whatever it reported.
  consent->WhenReady([this](InitializationResult) { InitializeServices(); });
}

void Tunara::InitializeServices() {
  SJ_MAIN_THREAD_ONLY("Tunara::InitializeServices");
  // A late restart counts the reports from zero again.
  reportedServices_ = 0;
  // A copy, so that a provider registering another service during its start cannot disturb the
  // loop.
  auto services = services_;
  for (const auto& [name, service] : services) {
    service->Initialize();
    std::string serviceName = name;
    // A report that arrives inside this loop cannot finish the start early, because the total is
    // the number of registered services: with two providers the first report is 1/2.
    service->WhenReady([this, serviceName](InitializationResult result) {
      // A provider may report on its SDK's thread; the passes belong to the main thread.
      if (engine::MainThread::IsMainThread()) {
        OnServiceReported(serviceName, result);
      } else {
        engine::MainThread::Post(
            [this, serviceName, result] { OnServiceReported(serviceName, result); });
      }
    });
  }
}

void Tunara::OnServiceReported(const std::string& name, InitializationResult result) {
  SJ_MAIN_THREAD_ONLY("Tunara::OnServiceReported");
  ++reportedServices_;
  Logger().Info(std::string(LateInitialized() ? "Late" : "") + "Initialized service " +
                std::to_string(reportedServices_) + "/" + std::to_string(services_.size()) + ": " +
                name + "; Status: " + Kitsmith::ToString(result));
  // Failed providers count as well; the result is only logged, and their GetValue is still asked
  // during the pass.
  if (reportedServices_ == services_.size()) AllServicesInitialized();
}

void Tunara::AllServicesInitialized() {
  // Fields and cache are updated before the module reports. Initialized means that the providers
  // have answered, not that each of them succeeded.
  RunPass(LateInitialized() ? Pass::Late : Pass::Sync);
  SetReady(InitializationResult::Initialized, Kitsmith::FailureReason::Unknown);
}

void Tunara::RunPass(Pass pass) {
  SJ_MAIN_THREAD_ONLY("Tunara::RunPass");
  // The count is fixed first and elements are reached by index, so bindings added by a field's
  // write neither break the loop nor join this pass.
  size_t count = bindings_.size();
  for (size_t i = 0; i < count; ++i) SyncField(pass, bindings_[i]);
  SaveCache();
}

void Tunara::SyncField(Pass pass, const Binding& binding) {
  const RemoteField& field = binding.asset->RemoteFields().Fields()[binding.fieldIndex];
  std::string cacheId =
      TunaraUtility::GetCacheId(field.key, binding.asset->RemoteAssetName(), field.fieldName);
  // The offline pass needs no provider: a field without a valid one still gets its cached value.
  if (pass == Pass::Offline) {
    const RemoteValue* cached = FindCached(cacheId);
    SyncValue(field, cached);
    Logger().Debug(field.key +
                   " is synced from cache: " + Quoted(cached ? *cached : RemoteValue()));
    return;
  }
  TunaraConfig* config = Config();
  std::string provider;
  if (config) {
    auto it = config->settingProviderMap.find(field.key);
    if (it != config->settingProviderMap.end()) provider = it->second;
  }
  if (TunaraUtility::IsBlank(provider)) {
    Logger().Error(field.key + " doesn't have any provider");
    return;
  }
  IRemoteSettingsService* service = nullptr;
  for (const auto& [name, s] : services_)
    if (name == provider) service = s;
  if (!service) {
    Logger().Error(field.key + " has an invalid provider! (" + provider + ")");
    return;
  }
  // A late pass leaves the fields alone, so values do not change under a running game. The fresh
  // ones are applied at a later launch, when registration reads the cache.
  if (pass == Pass::Late) {
    Logger().Debug(field.key + " cache value is synced by " + provider + " [LATE INITIALIZE]");
    UpdateCache(*service, field, cacheId);
    return;
  }
  Logger().Debug(field.key + " is synced by " + provider);
  UpdateCache(*service, field, cacheId);
  // Reading back through the cache means that a failed UpdateCache still applies the value cached
  // earlier.
  SyncValue(field, FindCached(cacheId));
}

void Tunara::UpdateCache(IRemoteSettingsService& service, const RemoteField& field,
                         const std::string& cacheId) {
  RemoteValueResult result = service.GetValue(field.type, field.key);
  // On failure the old entry stays. A successful null is stored like any other value.
  if (result.Failed()) {
    Logger().Error("Couldn't update cache for " + field.key + " (" + field.type.name + ")",
                   std::runtime_error(result.error));
    return;
  }
  OpenCache().values[cacheId] = std::move(result.value);
}

void Tunara::SyncValue(const RemoteField& field, const RemoteValue* value) {
  RemoteValue v = value ? *value : RemoteValue();
  if (field.parser == RemoteSettingParser::JSON && field.type.kind != RemoteFieldKind::Enum) {
    // For a JSON field, null or empty text means there is nothing to apply, so the field keeps its
    // present value without an error.
    if (v.IsNull()) return;
    const std::string* text = v.TryGet<std::string>();
    if (text && text->empty()) return;
    if (!text) {
      Logger().Error("Couldn't set value to: " + field.fieldName + " (" + field.type.name + ")",
                     std::runtime_error("Specified cast is not valid."));
      return;
    }
    if (auto error = field.write(v))
      Logger().Error("Couldn't parse " + field.fieldName + " (" + RemoteValueKindName(v.Kind()) +
                         ")->(" + field.type.name + "): " + *text,
                     std::runtime_error(*error));
    return;
  }
  if (field.type.kind == RemoteFieldKind::Enum) {
    auto e = AsEnum(field, v);
    if (!e) {
      Logger().Error("Couldn't set value to: " + field.fieldName + " (" + field.type.name + ")",
                     std::runtime_error("Specified cast is not valid."));
      return;
    }
    v = *e;
  } else if (field.type.kind == RemoteFieldKind::Text && v.IsNull()) {
    v = RemoteValue("");
  }
  // A failed write is only logged; unlike LoadOrCreateCache, this method does not repair the cache
  // entry.
  if (auto error = field.write(v))
    Logger().Error("Couldn't set value to: " + field.fieldName + " (" + field.type.name + ")",
                   std::runtime_error(*error));
}

void Tunara::SetReady(InitializationResult result, Kitsmith::FailureReason reason) {
  // The reason is set first, so that a listener run by initEvent_ can already read it. The event
  // is empty until Initialize has been called.
  SetFailureReason(reason);
  if (initEvent_) initEvent_(result);
}

void Tunara::OnNetworkReachabilityChanged(NetworkReachability reachability) {
  if (reachability == NetworkReachability::NotReachable) return;
  // The network's report may come from the poll's thread: restart on the main thread.
  auto restart = [this] {
    // Several reports may be posted before the first one runs. That one disconnects, and the
    // others stop here, so there is a single restart for each subscription.
    if (!reachability_.Connected()) return;
    reachability_.Disconnect();
    // Set before the restart so that the pass ending it is Late: after an offline start, the
    // providers' values go to the cache only.
    lateInitialized_.store(true);
    SetReady(InitializationResult::NotInitialized, Kitsmith::FailureReason::Unknown);
    Initialize();
  };
  if (engine::MainThread::IsMainThread())
    restart();
  else
    engine::MainThread::Post(restart);
}

}  // namespace CorvellaGames::TunaraModule
