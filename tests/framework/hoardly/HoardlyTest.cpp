// The inventory: the first-run merge of the initial inventory after the remote settings have
// reported, caps, the operations and their events, queries before it is ready, the store across
// launches, AutoSave and the global Save event, damaged stores and unknown ids.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/Log.h"
#include "engine/storage/Preferences.h"
#include "framework/core/RemoteSettingsGate.h"
#include "framework/hoardly/Hoardly.h"
#include "framework/managers/GlobalEventsManager.h"
#include "framework/utilities/SettingsAssets.h"
#include "framework/vaulty/VaultyPreferences.h"
#include "support/TestEngine.h"

namespace {

using namespace CorvellaGames::Kitsmith;
using namespace CorvellaGames::HoardlyModule;
using CorvellaGames::VaultyModule::Vaulty;

// The remote-settings module as the inventory sees it; reports when the test says.
class FakeRemoteSettings : public IRemoteSettings {
 public:
  // Empty means not reported yet. A test can set it directly to make the next launch go through
  // without waiting.
  std::optional<InitializationResult> state;
  std::vector<Utilities::Callback<InitializationResult>> waiters;
  void WhenReady(Utilities::Callback<InitializationResult> callback) override {
    if (state)
      callback(*state);
    else
      waiters.push_back(callback);
  }
  void RegisterConfig(IRemoteSettingsAsset*) override {}
  void Report(InitializationResult result) {
    state = result;
    // The state is set and the list emptied before any callback runs, so a callback that calls
    // WhenReady again is answered at once instead of growing the list being walked. A second
    // Report does not call the same waiters again.
    auto pending = std::move(waiters);
    for (auto& w : pending) w(result);
  }
};

struct Event {
  std::string kind;
  std::string id;
  int32_t amount;
  // Lets whole event lists be compared, so order, kind and amount all count.
  bool operator==(const Event&) const = default;
};

class HoardlyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store's configuration is the real one from the source tree, while the inventory's is
    // written here so that the caps are known: a holds at most 5, c at most 2, and 0 leaves b
    // uncapped.
    std::ifstream vaulty(std::string(SJ_SOURCE_DIR) + "/data/Config/VaultyConfig.json");
    std::stringstream text;
    text << vaulty.rdbuf();
    assets_["Config/VaultyConfig"] = text.str();
    assets_["Config/HoardlyConfig"] = R"({"Enabled": true, "AutoSave": true,
        "itemDatabase": {"a": {"title": "A", "maxQuantity": 5},
                         "b": {"title": "B", "maxQuantity": 0},
                         "c": {"title": "C", "maxQuantity": 2}},
        "initialInventory": []})";
    // Installed before the engine starts and before Config is first read. The lambda captures this
    // fixture, so TearDown has to put the previous reader back before the fixture goes away.
    previous_ = Utilities::SettingsAssets::SetReader(
        [this](std::string_view path) -> std::optional<std::string> {
          auto it = assets_.find(std::string(path));
          if (it == assets_.end()) return std::nullopt;
          return it->second;
        });
    engine_->Start();
    // The asset is loaded once per process: each test sets the fields it relies on.
    HoardlyConfig& config = *Hoardly::Config();
    // Fields changed by one test would otherwise show up in the next. A test that changes another
    // field, such as the cap of b, needs a matching line here.
    config.SetEnabled(true);
    config.AutoSave = true;
    config.initialInventory.clear();
    config.itemDatabase["a"]->maxQuantity = 5;
    config.itemDatabase["c"]->maxQuantity = 2;
    RemoteSettingsGate::Provide(&remote_);
    added_ = Hoardly::ItemAdded().Add([this](std::string id, int32_t n) {
      events_.push_back({"added", id, n});
    });
    removed_ = Hoardly::ItemRemoved().Add([this](std::string id, int32_t n) {
      events_.push_back({"removed", id, n});
    });
    // Leaves the module uninitialized, so a test decides when to launch and can first change the
    // configuration or the store.
    Hoardly::ResetForTests();
  }
  void TearDown() override {
    // The handlers write to events_ and the gate points at remote_, both members of this fixture,
    // so they are unhooked before those are destroyed.
    added_.Disconnect();
    removed_.Disconnect();
    RemoteSettingsGate::Provide(nullptr);
    Hoardly::ResetForTests();
    Utilities::SettingsAssets::SetReader(previous_);
  }

  HoardlyConfig& Config() { return *Hoardly::Config(); }
  // A new launch on the same save folder.
  void Launch() {
    // The reset drops the running module but not the saved preferences, so Initialize reads what
    // an earlier launch or StorePayload left there.
    Hoardly::ResetForTests();
    Hoardly::Initialize(nullptr);
  }
  // Writes past the inventory straight into the store, so a test can choose the flag and include
  // ids that the catalogue lacks.
  void StorePayload(const InventoryPayload& payload) {
    InventoryPayload::VaultyType();
    auto store = Vaulty::Preferences(Hoardly::DefaultVaultyID);
    store->Set(Hoardly::InventoryKey, payload);
    store->Save();
  }
  // What a later launch would read from the store.
  std::optional<InventoryPayload> StoredPayload() {
    InventoryEntry::VaultyType();
    InventoryPayload::VaultyType();
    auto store = Vaulty::Preferences(Hoardly::DefaultVaultyID);
    // No value means that nothing was ever saved, which differs from a saved but empty inventory.
    if (!store->Has(Hoardly::InventoryKey)) return std::nullopt;
    return store->Get<InventoryPayload>(Hoardly::InventoryKey);
  }
  // A ready inventory holding exactly `held`.
  void LaunchHolding(const std::vector<InventoryEntry>& held) {
    // The true flag marks the first-run merge as done, so the launch neither adds the initial
    // inventory nor waits for the remote settings.
    StorePayload({true, held});
    Launch();
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(Hoardly::Instance().Ready());
    // Drops events raised while loading, so a test sees only those of its own operation.
    events_.clear();
  }

  // Declared first and so destroyed last, after the log capture, connections and fake settings
  // that are used with it.
  sjtest::TestEngine engine_;
  std::map<std::string, std::string> assets_;
  Utilities::SettingsAssets::Reader previous_;
  FakeRemoteSettings remote_;
  std::vector<Event> events_;
  Utilities::Connection added_, removed_;
  engine::LogCapture log_;
};

TEST_F(HoardlyTest, FirstRunMergesTheCappedInitialInventoryOnceRemoteSettingsHaveReported) {
  // Covers both limits of the merge: 3 of c is cut to its cap of 2, and an id outside the
  // catalogue is dropped.
  Config().initialInventory = {{"c", 3}, {"unknown", 4}};
  Launch();
  EXPECT_EQ(Hoardly::Instance().State().Value(), InitializationResult::Initializing);
  EXPECT_TRUE(log_.Contains(engine::LogChannel::Warning,
                            "Tunara is required for Hoardly. Will continue after Tunara "
                            "initialization"));
  // The merge is still waiting for the remote settings, so nothing is held yet.
  EXPECT_FALSE(Hoardly::HasItem("c"));

  remote_.Report(InitializationResult::FailedToInitialize);  // a failure is a report too
  EXPECT_TRUE(Hoardly::Instance().Ready());
  EXPECT_EQ(Hoardly::GetOwnedQuantity("c"), 2);
  EXPECT_TRUE(Hoardly::IsMaxCapacity("c"));
  EXPECT_EQ(Hoardly::GetOwnedQuantity("unknown"), 0);
  EXPECT_FALSE(StoredPayload());  // the merge reaches the store at the next save

  // The remote state is still set, so this launch finishes at once. Nothing was saved, so the
  // merge starts from an empty store.
  Launch();  // started before any save: merges once more
  EXPECT_EQ(Hoardly::GetOwnedQuantity("c"), 2);
  Hoardly::Save();
  EXPECT_EQ(StoredPayload(), (InventoryPayload{true, {{"c", 2}}}));

  // With the state cleared, a launch that still asked the remote settings would hang in
  // Initializing. The saved flag lets it skip both the wait and the new initial entry.
  remote_.state.reset();  // the next launch must not wait
  Config().initialInventory = {{"c", 1}};
  Launch();
  EXPECT_TRUE(Hoardly::Instance().Ready());
  EXPECT_EQ(Hoardly::GetOwnedQuantity("c"), 2);
}

TEST_F(HoardlyTest, AStoredPayloadWithoutTheFlagAddsCappedQuantitiesAndLeavesUncappedItems) {
  remote_.state = InitializationResult::Initialized;
  StorePayload({false, {{"a", 1}, {"b", 4}, {"gone", 9}}});
  Config().initialInventory = {{"a", 3}, {"b", 2}};
  Launch();
  // a is capped, so the initial 3 joins the stored 1 and gives 4, within the cap of 5. b is
  // uncapped and already stored, so it stays at 4 instead of becoming 6.
  EXPECT_EQ(Hoardly::GetOwnedQuantity("a"), 4);
  EXPECT_EQ(Hoardly::GetOwnedQuantity("b"), 4);
  EXPECT_EQ(Hoardly::GetEntries().size(), 2u);  // "gone" is not in the catalogue
  EXPECT_TRUE(log_.Contains("Load inventory entry: a - 4"));
}

// One operation on an inventory that holds `held` first.
struct OperationCase {
  // Serves as the test name as well, so it has to be unique and hold only letters, digits and
  // underscores.
  const char* name;
  std::vector<InventoryEntry> held;
  // Kept as a function because the table is built before any fixture exists; it runs only after
  // LaunchHolding.
  std::function<void()> operation;
  std::string id;
  int32_t quantityAfter;
  // An empty list also means that nothing changed, and the test then skips the check of the store.
  std::vector<Event> events;
};

// Makes a failure show the case name instead of the raw bytes of the struct.
void PrintTo(const OperationCase& c, std::ostream* os) {
  *os << c.name;
}

class HoardlyOperations : public HoardlyTest,
                          public ::testing::WithParamInterface<OperationCase> {};

TEST_P(HoardlyOperations, StoreNeverNegativeQuantitiesAndReportWhatChanged) {
  const OperationCase& c = GetParam();
  LaunchHolding(c.held);
  c.operation();
  EXPECT_EQ(Hoardly::GetOwnedQuantity(c.id), c.quantityAfter);
  // Compares the whole list, so an extra event fails just as a missing one does.
  EXPECT_EQ(events_, c.events);
  for (const ItemEntry& e : Hoardly::GetEntries()) EXPECT_GE(e.quantity, 0);
  // AutoSave: every change is in the store at once.
  if (!c.events.empty()) {
    auto stored = StoredPayload();
    ASSERT_TRUE(stored);
    // Starts at -1 so that an id missing from the store is not mistaken for an entry stored with
    // quantity 0.
    int32_t storedQuantity = -1;
    for (const auto& e : stored->items)
      if (e.itemId == c.id) storedQuantity = e.quantity;
    EXPECT_EQ(storedQuantity, c.quantityAfter);
  }
}

// Events carry the change that took effect, not the amount asked for. Adding 10 to 4 of a stops at
// the cap of 5 and reports 1. Adding -3 to 2 of b stops at 0 and is still an "added" event, with
// -2; for a new item it reports 0. Removal ignores the sign, so -3 on 2 takes 2. Setting 3 over 1
// becomes an add of 2, and setting 0 becomes a removal.
INSTANTIATE_TEST_SUITE_P(
    Table, HoardlyOperations,
    ::testing::Values(
        OperationCase{"AddBeyondTheCapWhileHeldReportsWhatFitted",
                      {{"a", 4}},
                      [] { Hoardly::AddItem("a", 10); },
                      "a",
                      5,
                      {{"added", "a", 1}}},
        OperationCase{"AddBeyondTheCapWhileNotHeld",
                      {},
                      [] { Hoardly::AddItem("a", 10); },
                      "a",
                      5,
                      {{"added", "a", 5}}},
        OperationCase{"AddUncapped",
                      {{"b", 2}},
                      [] { Hoardly::AddItem("b", 1000); },
                      "b",
                      1002,
                      {{"added", "b", 1000}}},
        OperationCase{"NegativeAddOfANewItemStoresZero",
                      {},
                      [] { Hoardly::AddItem("b", -3); },
                      "b",
                      0,
                      {{"added", "b", 0}}},
        OperationCase{"NegativeAddStopsAtZero",
                      {{"b", 2}},
                      [] { Hoardly::AddItem("b", -3); },
                      "b",
                      0,
                      {{"added", "b", -2}}},
        OperationCase{"RemoveTakesTheMagnitudeAndStopsAtZero",
                      {{"a", 2}},
                      [] { Hoardly::RemoveItem("a", -3); },
                      "a",
                      0,
                      {{"removed", "a", 2}}},
        OperationCase{"RemoveOfAnItemNotHeldDoesNothing",
                      {},
                      [] { Hoardly::RemoveItem("a", 1); },
                      "a",
                      0,
                      {}},
        OperationCase{"SetToZeroRemovesWhatIsHeld",
                      {{"a", 2}},
                      [] { Hoardly::SetOwnedQuantity("a", 0); },
                      "a",
                      0,
                      {{"removed", "a", 2}}},
        OperationCase{"SetToZeroOfAnItemNotHeldDoesNothing",
                      {},
                      [] { Hoardly::SetOwnedQuantity("a", 0); },
                      "a",
                      0,
                      {}},
        OperationCase{"SetHigherAddsTheDifference",
                      {{"a", 1}},
                      [] { Hoardly::SetOwnedQuantity("a", 3); },
                      "a",
                      3,
                      {{"added", "a", 2}}},
        OperationCase{
            "AnUnknownIdIsIgnored", {}, [] { Hoardly::AddItem("nope", 1); }, "nope", 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HoardlyTest, AnEntryRemovedToZeroStaysListedButIsNoLongerHeld) {
  LaunchHolding({{"a", 2}});
  Hoardly::RemoveItem("a", 2);
  EXPECT_FALSE(Hoardly::HasItem("a"));
  auto entries = Hoardly::GetEntries();
  // GetEntries keeps the zero entry, so its size is not the number of items held; callers have to
  // look at the quantity or use HasItem.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].item->Id(), "a");
  EXPECT_EQ(entries[0].quantity, 0);
}

TEST_F(HoardlyTest, EveryOperationIsRefusedBeforeTheModuleIsReadyOrAfterItFailed) {
  // Stores a real quantity, so the zero and empty answers below come from the refusal and not from
  // an empty store.
  StorePayload({true, {{"a", 2}}});
  auto refusedEverything = [this] {
    Hoardly::AddItem("a", 1);
    Hoardly::RemoveItem("a", 1);
    Hoardly::SetOwnedQuantity("a", 4);
    Hoardly::Save();
    EXPECT_FALSE(Hoardly::HasItem("a"));
    EXPECT_EQ(Hoardly::GetOwnedQuantity("a"), 0);
    EXPECT_FALSE(Hoardly::IsMaxCapacity("a"));
    EXPECT_TRUE(Hoardly::GetEntries().empty());
    EXPECT_TRUE(events_.empty());
  };
  refusedEverything();  // not initialized
  // Set before Launch, which then fails as Disabled and gives the second state in which operations
  // are refused.
  Config().SetEnabled(false);
  Launch();
  EXPECT_EQ(Hoardly::Instance().FailureReason(), FailureReason::Disabled);
  refusedEverything();
  // AutoSave is on, so an accepted add, removal or set would have changed the stored 2.
  EXPECT_EQ(StoredPayload(), (InventoryPayload{true, {{"a", 2}}}));
}

TEST_F(HoardlyTest, WithoutAutoSaveTheStoreIsWrittenAtTheGlobalSaveEvent) {
  // Set before the launch. The store then keeps the old 1 while memory already holds 3, until the
  // global event writes it.
  Config().AutoSave = false;
  LaunchHolding({{"a", 1}});
  Hoardly::AddItem("a", 2);
  EXPECT_EQ(StoredPayload(), (InventoryPayload{true, {{"a", 1}}}));
  Managers::GlobalEventsManager::Save().Raise();
  EXPECT_EQ(StoredPayload(), (InventoryPayload{true, {{"a", 3}}}));
}

TEST_F(HoardlyTest, ADamagedStoreIsReportedAndTheInitialInventoryStartsAfresh) {
  // Overwrites the whole store under its own key, so loading fails before any entry can be read.
  engine::Preferences::SetString(Hoardly::DefaultVaultyID, "%%% not a store %%%");
  // Already reported, so the fresh merge that follows the damage runs within Launch.
  remote_.state = InitializationResult::Initialized;
  Config().initialInventory = {{"a", 3}};
  Launch();
  EXPECT_TRUE(
      log_.Contains(engine::LogChannel::Error, "Error loading hoardly vaulty: CorruptedFile"));
  EXPECT_TRUE(Hoardly::Instance().Ready());
  EXPECT_EQ(Hoardly::GetOwnedQuantity("a"), 3);
  // The save must replace the damaged text with a store that reads back normally.
  Hoardly::Save();
  EXPECT_EQ(StoredPayload(), (InventoryPayload{true, {{"a", 3}}}));
}

TEST_F(HoardlyTest, TheCatalogueListsItemsInIdOrderAndFindsThemByTypedLookups) {
  // Fills the catalogue without launching the inventory, so the lookups are tested alone.
  ItemDatabase::Inject();
  auto ids = [](const std::vector<std::shared_ptr<Item>>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i->Id());
    return out;
  };
  EXPECT_EQ(ids(ItemDatabase::GetItems()), (std::vector<std::string>{"a", "b", "c"}));
  // The filter drops b, whose cap of 0 means no limit, and keeps the order by id.
  EXPECT_EQ(ids(ItemDatabase::Filter([](const Item& i) { return i.MaxQuantity() > 0; })),
            (std::vector<std::string>{"a", "c"}));
  ASSERT_NE(ItemDatabase::Find<Item>("b"), nullptr);
  EXPECT_EQ(ItemDatabase::Find<Item>("b")->ToString(), "Item id: b\nTitle: B\nMaxQuantity: 0");
  // An unknown id gives null, so a caller has to check before using the item.
  EXPECT_EQ(ItemDatabase::Find<Item>("zzz"), nullptr);
  // Undoes the Inject above, so the catalogue does not stay filled for later tests.
  ItemDatabase::ResetForTests();
}

TEST_F(HoardlyTest, TheInitialInventoryIsARemoteFieldReadFromTheAssetAndWrittenAsJson) {
  auto& fields = Config().RemoteFields().Fields();
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0].key, "initialInventory");
  EXPECT_EQ(fields[0].parser, RemoteSettingParser::JSON);
  Config().initialInventory = {{"a", 1}};
  // The field reads the live configuration, so it shows the list assigned just above, as compact
  // JSON with itemId first.
  EXPECT_EQ(fields[0].read(), RemoteValue(R"([{"itemId":"a","quantity":1}])"));
  // A result that tests false goes with a successful write here. The new list replaces the old
  // one: a is gone, not merged.
  EXPECT_FALSE(fields[0].write(RemoteValue(R"([{"itemId": "c", "quantity": 2}])")));
  EXPECT_EQ(Config().initialInventory, (std::vector<InventoryEntry>{{"c", 2}}));
}

}  // namespace
