// The remote-settings module: the three passes with their log lines, the cache across launches
// and app versions, how cached entries reach the fields, and providers that are missing,
// unmapped, failing or reporting from another thread.
#include <thread>

#include "TunaraTestSupport.h"
#include "platform/common/SdkThread.h"
#include "services/analytics/tunara/TunaraDebugger.h"

namespace tunaratest {
namespace {

using CorvellaGames::VaultyModule::Value;

// Each value differs from KindsAsset's own one (7 against 1 for count, 1.5 against 0.5 for ratio),
// so a changed field proves that the answer arrived. mode comes as an int64 and payload as JSON
// text, so a sync has to convert both. The two fractions are exact in binary, which lets the tests
// compare them with plain equality.
std::map<std::string, RemoteValue> ProviderValues() {
  return {{"flag", true},
          {"count", int32_t{7}},
          {"big", int64_t{9000000000}},
          {"ratio", 1.5f},
          {"precise", 2.125},
          {"title", "remote"},
          {"mode", int64_t{2}},
          {"payload", R"({"level": 5, "name": "r"})"}};
}

// Covers two launches on one save folder: the first gets its values from the provider and saves
// them, the second sees nothing but the saved cache. KindsAsset starts again from its own values,
// so whatever `next` holds beyond them was loaded.
TEST_F(TunaraTest, FirstLaunchSyncsEveryKindFromItsProviderAndSavesTheCache) {
  FakeProvider provider;
  provider.values = ProviderValues();
  Tunara::RegisterService("Fake", &provider);
  KindsAsset asset;
  Tunara::RegisterConfig(&asset);
  // The defaults are the asset's own values while the cache is empty.
  ASSERT_NE(Tunara::Instance().FindDefault("count"), nullptr);
  // Registration alone records the defaults; Initialize has not run yet.
  EXPECT_EQ(*Tunara::Instance().FindDefault("count"), RemoteValue(int32_t{1}));
  // An enum is recorded as its int32 number, here Mode::A = 0.
  EXPECT_EQ(*Tunara::Instance().FindDefault("mode"), RemoteValue(int32_t{0}));
  // An object is recorded as compact JSON text. nlohmann::json sorts object keys, so "level" comes
  // before "name".
  EXPECT_EQ(*Tunara::Instance().FindDefault("payload"), RemoteValue(R"({"level":1,"name":"p"})"));
  // A field with an empty key is filed under the asset name, an underscore and the field name:
  // "KindsAsset" + "_" + "unkeyed".
  EXPECT_EQ(*Tunara::Instance().FindDefault("KindsAsset_unkeyed"), RemoteValue("u"));
  EXPECT_TRUE(log_.Contains(
      "count (count - cache id: count) is waiting for configuration with default value: 1"));

  // No frames have to run after this call: the fake consent module calls back at once and the
  // provider reports inside its own Initialize, so the passes are over when it returns.
  Tunara::Instance().Initialize();

  EXPECT_EQ(Reported(), InitializationResult::Initialized);
  EXPECT_TRUE(asset.flag);
  EXPECT_EQ(asset.count, 7);
  EXPECT_EQ(asset.big, 9000000000);
  EXPECT_EQ(asset.ratio, 1.5f);
  EXPECT_EQ(asset.precise, 2.125);
  EXPECT_EQ(asset.title, "remote");
  // The provider answered int64 2, which becomes the enumerator with that number.
  EXPECT_EQ(asset.mode, Mode::C);
  EXPECT_EQ(asset.payload, (Payload{5, "r"}));
  EXPECT_TRUE(log_.Contains("Tunara: count is synced by Fake"));
  EXPECT_TRUE(log_.Contains("Tunara: Initialized service 1/1: Fake; Status: Initialized"));
  EXPECT_TRUE(log_.Contains(" doesn't have any provider"));  // the unkeyed field
  auto saved = SavedCache();
  EXPECT_EQ(saved["count"], Value(int32_t{7}));
  // The app version is saved beside the values; a later launch compares it to decide whether the
  // cache still counts.
  EXPECT_EQ(saved[Tunara::VersionKey], Value(engine::Application::Version()));

  // The next launch applies the saved values before any provider answers.
  Relaunch();
  KindsAsset next;
  Tunara::RegisterConfig(&next);
  EXPECT_EQ(next.count, 7);
  EXPECT_EQ(next.title, "remote");
  EXPECT_EQ(next.mode, Mode::C);
  EXPECT_EQ(next.payload, (Payload{5, "r"}));
  // With a cached entry the recorded default is the cached 7, not the asset's own 1, because the
  // entry reaches the field before the default is taken.
  EXPECT_EQ(*Tunara::Instance().FindDefault("count"), RemoteValue(int32_t{7}));
}

// Being offline fails the module's start but not the settings: the cached values stay in use. When
// the network returns, the late pass writes the provider's answers to the cache alone, so count
// goes 4 (cached), 4 (after the late pass), 7 (next launch).
TEST_F(TunaraTest, OfflineStartKeepsCachedValuesAndTheLatePassOnlyRefreshesTheCache) {
  PrimeCache({{"count", int32_t{4}}, {"title", "cached"}});
  FakeProvider provider;
  provider.values = ProviderValues();
  Tunara::RegisterService("Fake", &provider);
  KindsAsset asset;
  Tunara::RegisterConfig(&asset);
  // Has to come before Initialize, since SetUp leaves the network reachable.
  Managers::InternetConnectionManager::SetNetworkReachability(
      Managers::NetworkReachability::NotReachable);

  Tunara::Instance().Initialize();

  EXPECT_EQ(Reported(), InitializationResult::FailedToInitialize);
  EXPECT_EQ(Tunara::Instance().FailureReason(), FailureReason::NoInternet);
  EXPECT_TRUE(log_.Contains(engine::LogChannel::Error,
                            "No internet connection! Syncing with cached values"));
  EXPECT_TRUE(log_.Contains("Tunara: count is synced from cache: \"4\""));
  EXPECT_TRUE(log_.Contains("Tunara: title is synced from cache: \"cached\""));
  EXPECT_EQ(asset.count, 4);

  Managers::InternetConnectionManager::SetNetworkReachability(
      Managers::NetworkReachability::ReachableViaLocalAreaNetwork);
  // Two frames are enough for the module to see the network return and run the late pass.
  engine_->RunFrames(2);

  // The final state is not fixed: the late pass turns the earlier FailedToInitialize into
  // Initialized.
  EXPECT_EQ(Tunara::Instance().State().Value(), InitializationResult::Initialized);
  EXPECT_TRUE(Tunara::Instance().LateInitialized());
  EXPECT_TRUE(log_.Contains("Tunara: count cache value is synced by Fake [LATE INITIALIZE]"));
  EXPECT_TRUE(log_.Contains("Tunara: LateInitialized service 1/1: Fake; Status: Initialized"));
  EXPECT_EQ(asset.count, 4);  // until the app is closed
  EXPECT_EQ(asset.title, "cached");
  EXPECT_EQ(SavedCache()["count"], Value(int32_t{7}));

  // Nothing is initialized in this launch, so 7 and "remote" can only be what the late pass saved.
  Relaunch();
  KindsAsset next;
  Tunara::RegisterConfig(&next);
  EXPECT_EQ(next.count, 7);
  EXPECT_EQ(next.title, "remote");
}

// With no provider there is nothing to wait for, so the failure is there as soon as Initialize
// returns. The primed count still reaches its field, but the start ends without a save: the store
// keeps just what PrimeCache wrote.
TEST_F(TunaraTest, WithoutProvidersItFailsAtOnceKeepsCachedValuesAndSavesNothing) {
  PrimeCache({{"count", int32_t{4}}});
  KindsAsset asset;
  Tunara::RegisterConfig(&asset);
  Tunara::Instance().Initialize();
  EXPECT_EQ(Reported(), InitializationResult::FailedToInitialize);
  EXPECT_EQ(Tunara::Instance().FailureReason(), FailureReason::NoService);
  EXPECT_EQ(asset.count, 4);
  auto saved = SavedCache();
  EXPECT_EQ(saved.count("title"), 0u);  // the entries created at registration were not saved
}

// One provider serves six keys, while title names a provider that nobody registered and count
// names none. Each of those two logs its own error and keeps its cached value; neither stops the
// other fields or fails the start.
TEST_F(TunaraTest, UnmappedAndUnregisteredProvidersKeepTheCachedValueWhileOthersSync) {
  PrimeCache({{"count", int32_t{4}}, {"title", "cached"}});
  FakeProvider provider;
  provider.values = ProviderValues();
  Tunara::RegisterService("Fake", &provider);
  // Map clears the whole provider map first, so the two special entries below must be added after
  // it.
  Map({"flag", "big", "ratio", "precise", "mode", "payload"}, "Fake");
  Config().settingProviderMap["title"] = "Nope";
  // A name made of blanks counts as no provider, unlike "Nope", which is reported as an invalid
  // one.
  Config().settingProviderMap["count"] = "  ";
  KindsAsset asset;
  Tunara::RegisterConfig(&asset);

  Tunara::Instance().Initialize();

  EXPECT_EQ(Reported(), InitializationResult::Initialized);
  EXPECT_TRUE(log_.Contains(engine::LogChannel::Error, "count doesn't have any provider"));
  EXPECT_TRUE(log_.Contains(engine::LogChannel::Error, "title has an invalid provider! (Nope)"));
  EXPECT_EQ(asset.count, 4);
  EXPECT_EQ(asset.title, "cached");
  EXPECT_TRUE(asset.flag);
  auto saved = SavedCache();
  EXPECT_EQ(saved["count"], Value(int32_t{4}));
  EXPECT_EQ(saved["title"], Value("cached"));
}

// A failed answer must leave both places as they were: the field keeps the cached 4 and so does
// the saved entry.
TEST_F(TunaraTest, AProviderValueThatCannotBeGivenKeepsTheCacheEntryAndTheField) {
  PrimeCache({{"count", int32_t{4}}});
  FakeProvider provider;
  provider.values = ProviderValues();
  // FakeProvider looks in `failures` before `values`, so count fails although 7 is also listed.
  provider.failures["count"] = "Value was either too large or too small for an Int32.";
  Tunara::RegisterService("Fake", &provider);
  KindsAsset asset;
  Tunara::RegisterConfig(&asset);
  Tunara::Instance().Initialize();
  EXPECT_TRUE(log_.Contains(engine::LogChannel::Error, "Couldn't update cache for count (Int32)"));
  EXPECT_EQ(asset.count, 4);
  EXPECT_EQ(SavedCache()["count"], Value(int32_t{4}));
}

// The cache is stamped 0.9.0 and the app says 1.1.0, so no cached value may reach a field.
// Registration has to make that check itself, as it can run before PreInitialize: count stays 1
// instead of taking the cached 4.
TEST_F(TunaraTest, ANewAppVersionClearsTheCacheEvenForAnAssetRegisteredBeforeTheFirstSceneHook) {
  PrimeCache({{"count", int32_t{4}}, {"title", "old"}}, "0.9.0");
  // Must precede the registration, which already compares versions. TearDown puts the real version
  // back.
  SetVersion("1.1.0");
  KindsAsset early;
  Tunara::RegisterConfig(&early);  // before PreInitialize: hooks of a phase have no order
  EXPECT_EQ(early.count, 1);
  EXPECT_EQ(early.title, "t");
  // Running the hook after the registration must not bring old entries back or change fields
  // already set.
  Tunara::PreInitialize();
  EXPECT_EQ(early.count, 1);
  EXPECT_EQ(*Tunara::Instance().FindCached(Tunara::VersionKey), RemoteValue("1.1.0"));
  EXPECT_EQ(SavedCache()[Tunara::VersionKey], Value("0.9.0"));  // written at the first save
}

// Both kinds of registration tolerate repeats. The same asset is listed once and its fields are
// walked once, and a second provider under a used name is refused with a warning, so the first
// pointer stays in charge.
TEST_F(TunaraTest, RegisteringTwiceInitializesOnceAndASecondProviderNameKeepsTheFirst) {
  KindsAsset asset;
  Tunara::RegisterConfig(&asset);
  Tunara::RegisterConfig(&asset);
  // A null asset is logged as an error and not added, which is why the list still has one entry
  // below.
  Tunara::RegisterConfig(nullptr);
  EXPECT_EQ(Tunara::ConfigList().size(), 1u);
  EXPECT_EQ(log_.Count("count (count - cache id: count) is waiting"), 1u);
  EXPECT_TRUE(log_.Contains(engine::LogChannel::Error, "You can't register a null object!"));
  FakeProvider first, second;
  Tunara::RegisterService("Fake", &first);
  Tunara::RegisterService("Fake", &second);
  EXPECT_TRUE(log_.Contains(engine::LogChannel::Warning, "Fake is already registered."));
  ASSERT_EQ(Tunara::Instance().Services().size(), 1u);
  EXPECT_EQ(Tunara::Instance().Services()[0].second, &first);
}

// The fields are handled in table order. a (3) creates the entry, b takes 3 in place of its 5 and
// c takes 3 in place of its 8.
TEST_F(TunaraTest, TwoFieldsWithOneKeyShareTheEntryAndOnlyUseAsDefaultReplacesTheDefault) {
  struct Twin : IRemoteSettingsAsset {
    int32_t a = 3, b = 5, c = 8;
    RemoteFieldTable table;
    // The last argument for c marks it use-as-default; a and b leave it off.
    Twin() { table.Add("shared", "a", a).Add("shared", "b", b).Add("shared", "c", c, true); }
    std::string RemoteAssetName() const override { return "Twin"; }
    RemoteFieldTable& RemoteFields() override { return table; }
  } twin;
  Tunara::RegisterConfig(&twin);
  // The first field created the entry; the others took it; only c (use-as-default) re-recorded.
  EXPECT_EQ(twin.b, 3);
  EXPECT_EQ(twin.c, 3);
  // c records the default again only after it took the cached 3, so the result is 3 and not its
  // own 8.
  EXPECT_EQ(*Tunara::Instance().FindDefault("shared"), RemoteValue(int32_t{3}));
  EXPECT_EQ(Tunara::Instance().DefaultRemoteVariables().size(), 1u);
}

// A stays silent until told to report and B fails at once. The sync must wait for A, and B's
// failure must not spoil the result, since one provider did initialize.
TEST_F(TunaraTest, ProvidersAreAllStartedBeforeAnyReportIsAwaitedAndTheLastReportSyncs) {
  std::vector<std::string> calls;
  FakeProvider a, b;
  a.name = "A";
  b.name = "B";
  // Both fakes write to one list, so it shows the order of calls across providers.
  a.calls = b.calls = &calls;
  a.report.reset();
  b.report = InitializationResult::FailedToInitialize;
  a.values = ProviderValues();
  Tunara::RegisterService("A", &a);
  Tunara::RegisterService("B", &b);
  Map({"count"}, "A");
  KindsAsset asset;
  Tunara::RegisterConfig(&asset);
  Tunara::Instance().Initialize();
  // B is started although A has not reported, so a slow provider does not delay the start of the
  // next.
  EXPECT_EQ(calls, (std::vector<std::string>{"A.Initialize", "A.WhenReady", "B.Initialize",
                                             "B.WhenReady"}));
  // The number counts reports in order of arrival, not of registration: B registered second but
  // reports first.
  EXPECT_TRUE(log_.Contains("Initialized service 1/2: B; Status: FailedToInitialize"));
  EXPECT_EQ(asset.count, 1);
  EXPECT_FALSE(Reported());
  // Report runs the waiting callbacks directly, so the sync is finished when it returns and no
  // frame is needed.
  a.Report(InitializationResult::Initialized);
  EXPECT_TRUE(log_.Contains("Initialized service 2/2: A; Status: Initialized"));
  EXPECT_EQ(asset.count, 7);
  EXPECT_EQ(Reported(), InitializationResult::Initialized);
}

// The last report arrives on a foreign thread, yet fields and cache may be touched on the main
// thread only. The work therefore has to be handed over and done in a frame.
TEST_F(TunaraTest, ThePassesRunOnTheMainThreadWhenTheLastProviderReportsFromItsOwnThread) {
  FakeProvider provider;
  provider.report.reset();
  provider.values = ProviderValues();
  Tunara::RegisterService("Fake", &provider);
  KindsAsset asset;
  Tunara::RegisterConfig(&asset);
  Tunara::Instance().Initialize();
  platform::SdkThread sdk("TestSdk");
  sdk.Post([&provider] { provider.Report(InitializationResult::Initialized); });
  // Makes sure the report has been made before the frame runs; otherwise the frame could pass with
  // nothing to pick up.
  sdk.WaitIdle();
  engine_->RunFrames(1);
  EXPECT_EQ(asset.count, 7);
  EXPECT_EQ(Reported(), InitializationResult::Initialized);
  // SetUp resets this count, so zero covers the whole of this test.
  EXPECT_EQ(engine::MainThread::ViolationCount(), 0u);
}

// The default lines follow the order of the fields in KindsAsset, which is why they can be checked
// by index.
TEST_F(TunaraTest, TheDebugPageLogsDefaultsAndCacheEntriesOnePerLine) {
  PrimeCache({{"count", int32_t{4}}, {"flag", true}});
  KindsAsset asset;
  Tunara::RegisterConfig(&asset);
  auto defaults = TunaraDebugger::DefaultVariableLines();
  // Eight keyed fields plus the unkeyed one.
  ASSERT_EQ(defaults.size(), 9u);
  EXPECT_EQ(defaults[0], "flag = True");
  // Shows the cached 4, as the default is recorded after the cache is applied.
  EXPECT_EQ(defaults[1], "count = 4");
  EXPECT_EQ(defaults[5], "title = t");
  EXPECT_EQ(defaults[7], R"(payload = {"level":1,"name":"p"})");
  auto cached = TunaraDebugger::CachedVariableLines();
  // Searched for instead of indexed, so the check does not depend on where the version entry
  // stands.
  EXPECT_NE(std::find(cached.begin(), cached.end(),
                      std::string(Tunara::VersionKey) + " = " + engine::Application::Version()),
            cached.end());
}

// How a cached entry reaches a field at registration (and what the entry becomes).
struct CacheCase {
  const char* name;
  const char* key;
  Value cached;
  // Checks the field after registration. It gets the whole asset, so one table can serve fields of
  // different types.
  std::function<bool(const KindsAsset&)> fieldHolds;
  std::optional<RemoteValue> entryAfter;  // none: not checked
  const char* logged;                     // a fragment of an error line, or empty
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CacheCase. Failures then print the case name instead of raw bytes.
void PrintTo(const CacheCase& c, std::ostream* os) {
  *os << c.name;
}

class LoadOrCreateCache : public TunaraTest, public ::testing::WithParamInterface<CacheCase> {};

// Registration alone is under test: no provider is registered and Initialize is not called.
TEST_P(LoadOrCreateCache, AppliesUsableEntriesAndReplacesUnusableOnes) {
  const CacheCase& c = GetParam();
  PrimeCache({{c.key, c.cached}});
  KindsAsset asset;
  Tunara::RegisterConfig(&asset);
  EXPECT_TRUE(c.fieldHolds(asset));
  const RemoteValue* entry = Tunara::Instance().FindCached(c.key);
  ASSERT_NE(entry, nullptr);
  if (c.entryAfter) {
    EXPECT_EQ(*entry, *c.entryAfter);
  }
  // An empty fragment is a check too: then no error line may mention Tunara. The pointer is read
  // here, so a case must give "" and not null.
  if (*c.logged) {
    EXPECT_TRUE(log_.Contains(engine::LogChannel::Error, c.logged));
  } else {
    EXPECT_FALSE(log_.Contains(engine::LogChannel::Error, "Tunara"));
  }
}

// Number kinds must match for plain fields: the double 2.0 is refused for a float although it
// would fit. An enum takes int32 or int64 and its entry ends as int32, but the text "2" is not
// parsed and gives way to the field's 0 without an error. A null stays in the cache and reads as
// empty text. Broken JSON is logged, yet its entry is kept. The names become test names, so they
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadOrCreateCache,
    ::testing::Values(
        CacheCase{"Int32Applied", "count", Value(int32_t{7}),
                  [](const KindsAsset& a) { return a.count == 7; }, RemoteValue(int32_t{7}), ""},
        CacheCase{"TextForInt32IsReplaced", "count", Value("x"),
                  [](const KindsAsset& a) { return a.count == 1; }, RemoteValue(int32_t{1}),
                  "Re-adding count to cache"},
        CacheCase{"DoubleForFloatIsReplaced", "ratio", Value(2.0),
                  [](const KindsAsset& a) { return a.ratio == 0.5f; }, std::nullopt,
                  "Re-adding ratio to cache"},
        CacheCase{"NullForTextIsEmptyText", "title", Value(),
                  [](const KindsAsset& a) { return a.title.empty(); }, RemoteValue(), ""},
        CacheCase{"Int32ForEnumApplied", "mode", Value(int32_t{2}),
                  [](const KindsAsset& a) { return a.mode == Mode::C; }, RemoteValue(int32_t{2}),
                  ""},
        CacheCase{"Int64ForEnumApplied", "mode", Value(int64_t{1}),
                  [](const KindsAsset& a) { return a.mode == Mode::B; }, RemoteValue(int32_t{1}),
                  ""},
        CacheCase{"TextForEnumIsReplacedByTheField", "mode", Value("2"),
                  [](const KindsAsset& a) { return a.mode == Mode::A; }, RemoteValue(int32_t{0}),
                  ""},
        CacheCase{"JsonParsed", "payload", Value(R"({"level": 3, "name": "c"})"),
                  [](const KindsAsset& a) {
                    return a.payload == Payload{3, "c"};
                  },
                  std::nullopt, ""},
        CacheCase{"EmptyJsonKeepsTheField", "payload", Value(""),
                  [](const KindsAsset& a) { return a.payload == Payload{}; }, std::nullopt, ""},
        CacheCase{"BadJsonKeepsTheFieldAndTheEntry", "payload", Value("{bad"),
                  [](const KindsAsset& a) { return a.payload == Payload{}; }, RemoteValue("{bad"),
                  "Couldn't parse payload (Payload): {bad"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tunaratest
