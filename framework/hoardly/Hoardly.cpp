/*
 * Carries the inventory from load to save. Initialize opens the store and reads the saved payload;
 * on a first run it waits at the gate and merges the initial inventory, then Load fills the
 * in-memory map and Finish reports Initialized. Changes go to the map first, then raise their
 * event, and are then saved if AutoSave is on; otherwise saving waits for the global save event or
 * a call to Save. ItemDatabase keeps its own list of the catalogue, filled by its Inject, while
 * Hoardly looks items up in the settings asset directly.
 */
#include "framework/hoardly/Hoardly.h"

#include <algorithm>
#include <limits>

#include "engine/MainThread.h"
#include "framework/core/RemoteSettingsGate.h"
#include "framework/hoardly/HoardlyDebugger.h"
#include "framework/logging/LogManager.h"
#include "framework/managers/GlobalEventsManager.h"

namespace CorvellaGames::HoardlyModule {
namespace {

using Kitsmith::InitializationResult;

// Quantities are kept in [0, max] (max ≤ 0: no upper bound) and never wrap.
int32_t Clamp(int64_t quantity, int32_t max) {
  // Callers add in 64 bits, so the sum is still exact here. With max 99, 95 + 10 arrives as 105
  // and gives 99, and -3 gives 0; with max 0 the limit is 2147483647.
  int64_t upper = max > 0 ? max : std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::clamp<int64_t>(quantity, 0, upper));
}

// Null stands for both a missing settings asset and an unknown id, and callers treat the two
// alike.
std::shared_ptr<Item> CatalogueItem(const std::string& itemId) {
  HoardlyConfig* config = Hoardly::Config();
  if (!config) return nullptr;
  auto it = config->itemDatabase.find(itemId);
  return it == config->itemDatabase.end() ? nullptr : it->second;
}

bool AutoSave() {
  HoardlyConfig* config = Hoardly::Config();
  return config ? config->AutoSave : true;
}

}  // namespace

void Hoardly::ResetForTests() {
  Kitsmith::ResettableInstance<Hoardly>::Reset();
}

CorvellaGames::Utilities::ILog& Hoardly::Logger() {
  return CorvellaGames::Utilities::LogManager::GetLogger("Hoardly");
}

void Hoardly::Inject() {
  SJ_MAIN_THREAD_ONLY("Hoardly::Inject");
  Hoardly& module = Instance();
  module.InitializeDebugger();
  HoardlyConfig* config = Config();
  if (config && config->AutoInitialize) {
    module.Logger().Info("Auto Initializing");
    module.Initialize();
  }
}

void Hoardly::Initialize(IHoardlyDataStore* dataStore) {
  Hoardly& module = Instance();
  // Set before the start because the start body reads it. The module does not own the store, which
  // must still exist at that point.
  module.dataStore_ = dataStore;
  module.Initialize();
}

void Hoardly::Initialize(SetResult setResult) {
  SJ_MAIN_THREAD_ONLY("Hoardly::Initialize");
  InventoryEntry::VaultyType();
  InventoryPayload::VaultyType();
  IHoardlyDataStore& store = dataStore_ ? *dataStore_ : DefaultDataStore::Instance();
  inventoryVaulty_ = store.GetVaulty([this](VaultyModule::VaultyError e) { OnError(e); });
  // Load only adds or overwrites entries, so anything left from an earlier start would survive
  // without this.
  inventory_.clear();
  if (!inventoryVaulty_) {
    Logger().Error("The inventory store could not be opened.");
    SetFailureReason(Kitsmith::FailureReason::Unknown);
    setResult(InitializationResult::FailedToInitialize);
    return;
  }
  auto payload = std::make_shared<InventoryPayload>(
      inventoryVaulty_->Get<InventoryPayload>(InventoryKey, InventoryPayload{}));
  (void)inventoryVaulty_->Find(SlotsKey);  // read and ignored: nothing uses the slots

  // The flag is saved along with the items, so later launches skip both the wait and the merge;
  // merging again would add the starting quantities to capped items once more.
  if (payload->initialInventoryGiven) {
    Load(*payload);
    Finish(std::move(setResult));
    return;
  }
  // WhenReady may call back before it returns, and the warning below is meant only for a real
  // wait. The flag and the payload are shared because the callback can also run after this
  // function has ended.
  auto reported = std::make_shared<bool>(false);
  // The remote result is ignored: after a failure the merge goes ahead with the initial inventory
  // as the settings hold it.
  Kitsmith::RemoteSettingsGate::WhenReady(
      [this, payload, setResult, reported](InitializationResult) {
        *reported = true;
        MergeInitialInventory(*payload);
        Load(*payload);
        Finish(setResult);
      });
  if (!*reported)
    Logger().Warn("Tunara is required for Hoardly. Will continue after Tunara initialization");
}

void Hoardly::MergeInitialInventory(InventoryPayload& payload) {
  HoardlyConfig* config = Config();
  if (!config) return;
  for (const InventoryEntry& e : config->initialInventory) {
    auto item = CatalogueItem(e.itemId);
    if (!item) continue;
    int32_t max = item->MaxQuantity();
    auto held = std::find_if(payload.items.begin(), payload.items.end(),
                             [&](const InventoryEntry& p) { return p.itemId == e.itemId; });
    if (held == payload.items.end()) {
      payload.items.push_back({e.itemId, Clamp(e.quantity, max)});
    } else if (max > 0) {
      // With 3 held, 5 initial and a cap of 10 the result is 8; with a cap of 6 it is 6. A held
      // item without a cap keeps its quantity.
      held->quantity = Clamp(int64_t{held->quantity} + e.quantity, max);
    }
  }
  // Set in memory only; it reaches the store with the next SaveNow.
  payload.initialInventoryGiven = true;
}

void Hoardly::Load(const InventoryPayload& payload) {
  for (const InventoryEntry& entry : payload.items) {
    auto item = CatalogueItem(entry.itemId);
    // An entry whose item is no longer in the catalogue stays out of the map, so the next SaveNow,
    // which writes the map as a whole, drops it from the store.
    if (!item) continue;
    Logger().Debug("Load inventory entry: " + entry.itemId + " - " +
                   std::to_string(entry.quantity));
    // A negative saved quantity becomes 0. The cap is not applied here, so a quantity above a
    // lowered cap stays until AddItem clamps it.
    inventory_[entry.itemId] = ItemEntry{std::max(entry.quantity, 0), item};
  }
  loaded_ = true;
}

void Hoardly::Finish(SetResult setResult) {
  if (!AutoSave()) {
    saveConnection_ = Kitsmith::Managers::GlobalEventsManager::Save().Subscribe(
        Kitsmith::Utilities::Callback<>([] { Hoardly::Save(); }));
  }
  // Reported last, because from here on queries and changes are accepted and listeners may read
  // the inventory at once.
  setResult(InitializationResult::Initialized);
}

void Hoardly::OnError(VaultyModule::VaultyError error) {
  Logger().Error(std::string("Error loading hoardly vaulty: ") +
                 VaultyModule::VaultyErrorName(error));
}

bool Hoardly::HasItem(const std::string& itemId) {
  return GetOwnedQuantity(itemId) > 0;
}

int32_t Hoardly::GetOwnedQuantity(const std::string& itemId) {
  Hoardly& module = Instance();
  if (!module.Ready()) return 0;
  auto it = module.inventory_.find(itemId);
  return it == module.inventory_.end() ? 0 : it->second.quantity;
}

bool Hoardly::IsMaxCapacity(const std::string& itemId) {
  Hoardly& module = Instance();
  if (!module.Ready()) return false;
  auto item = CatalogueItem(itemId);
  if (!item) return false;
  auto it = module.inventory_.find(itemId);
  if (it == module.inventory_.end()) return false;
  int32_t max = item->MaxQuantity();
  // An item without a cap is never full, whatever its quantity.
  return max > 0 && it->second.quantity >= max;
}

void Hoardly::AddItem(const std::string& itemId, int32_t quantity) {
  SJ_MAIN_THREAD_ONLY("Hoardly::AddItem");
  Hoardly& module = Instance();
  if (!module.Ready()) return;
  auto item = CatalogueItem(itemId);
  if (!item) return;
  int32_t max = item->MaxQuantity();
  int32_t added;
  auto it = module.inventory_.find(itemId);
  if (it != module.inventory_.end()) {
    int32_t old = it->second.quantity;
    it->second.quantity = Clamp(int64_t{old} + quantity, max);
    // The event carries the real change, not the requested one: owning 95 with a cap of 99 and
    // adding 10 announces 4.
    added = it->second.quantity - old;
  } else {
    int32_t stored = Clamp(quantity, max);
    // An entry is made even when the clamped quantity is 0.
    module.inventory_[itemId] = ItemEntry{stored, item};
    added = stored;
  }
  // Raised after the map has changed, so handlers read the new quantity. If a handler changes the
  // inventory too, the save below includes that change.
  ItemAdded().Raise(itemId, added);
  if (AutoSave()) module.SaveNow();
}

void Hoardly::RemoveItem(const std::string& itemId, int32_t quantity) {
  SJ_MAIN_THREAD_ONLY("Hoardly::RemoveItem");
  Hoardly& module = Instance();
  if (!module.Ready()) return;
  if (!CatalogueItem(itemId)) return;
  auto it = module.inventory_.find(itemId);
  if (it == module.inventory_.end()) return;
  int32_t old = it->second.quantity;
  // The sign is ignored, so removing -5 equals removing 5. Widening comes before the negation
  // because the lowest int32_t has no positive counterpart.
  int64_t magnitude = quantity < 0 ? -int64_t{quantity} : int64_t{quantity};
  // Owning 3 and removing 5 leaves 0 and announces 3. The entry stays in the map at 0, so
  // GetEntries still lists it while HasItem says false.
  it->second.quantity = static_cast<int32_t>(std::max<int64_t>(0, int64_t{old} - magnitude));
  ItemRemoved().Raise(itemId, old - it->second.quantity);
  if (AutoSave()) module.SaveNow();
}

// Turns the target into a difference, so the cap, the events and saving work as in AddItem and
// RemoveItem. Going from 5 to 8 adds 3; an equal target raises no event and saves nothing.
void Hoardly::SetOwnedQuantity(const std::string& itemId, int32_t quantity) {
  int32_t owned = GetOwnedQuantity(itemId);
  if (quantity < owned)
    RemoveItem(itemId, owned - quantity);
  else if (quantity > owned)
    AddItem(itemId, static_cast<int32_t>(std::min<int64_t>(int64_t{quantity} - owned,
                                                           std::numeric_limits<int32_t>::max())));
}

std::vector<ItemEntry> Hoardly::GetEntries() {
  Hoardly& module = Instance();
  std::vector<ItemEntry> entries;
  if (!module.Ready()) return entries;
  for (const auto& [id, entry] : module.inventory_) entries.push_back(entry);
  return entries;
}

void Hoardly::Save() {
  SJ_MAIN_THREAD_ONLY("Hoardly::Save");
  Hoardly& module = Instance();
  if (!module.Ready()) return;
  module.SaveNow();
}

void Hoardly::SaveNow() {
  if (!inventoryVaulty_) return;
  InventoryPayload payload;
  payload.initialInventoryGiven = true;
  for (const auto& [id, entry] : inventory_) payload.items.push_back({id, entry.quantity});
  inventoryVaulty_->Set(InventoryKey, payload);
  // A store that saves by itself needs only the Set above.
  if (!inventoryVaulty_->AutoSave()) inventoryVaulty_->Save();
}

InventoryEvent& Hoardly::ItemAdded() {
  static auto* event = new InventoryEvent();  // static event; never destroyed
  return *event;
}

InventoryEvent& Hoardly::ItemRemoved() {
  static auto* event = new InventoryEvent();
  return *event;
}

// ---- ItemDatabase ----

namespace {
std::vector<std::shared_ptr<Item>>& Items() {
  static auto* items = new std::vector<std::shared_ptr<Item>>();
  return *items;
}
}  // namespace

void ItemDatabase::Inject() {
  auto& items = Items();
  // Keeps a repeated call from listing items twice.
  items.clear();
  HoardlyConfig* config = Hoardly::Config();
  if (!config) return;
  for (const auto& [id, item] : config->itemDatabase) items.push_back(item);
}

const std::vector<std::shared_ptr<Item>>& ItemDatabase::GetItems() {
  return Items();
}

std::vector<std::shared_ptr<Item>> ItemDatabase::Filter(
    const std::function<bool(const Item&)>& predicate) {
  std::vector<std::shared_ptr<Item>> out;
  for (const auto& item : Items())
    if (!predicate || predicate(*item)) out.push_back(item);
  return out;
}

void ItemDatabase::ResetForTests() {
  Items().clear();
}

void ItemDatabase::LogInvalidCast(const std::string& id) {
  Hoardly::Instance().Logger().Error("Item " + id +
                                     " is not of the requested type (invalid cast).");
}

// ---- HoardlyDebugger ----

void HoardlyDebugger::InitializeOptionalParameters() {
  Hoardly& module = Module();
  if (module.HasInventory()) {
    for (const auto& [id, entry] : module.Inventory()) {
      std::string itemId = id;
      AddOptionalView<int32_t>(
          itemId,
          [itemId] {
            // Looked up by id on each read rather than through a kept reference, so the row
            // follows later changes and shows 0 once the id is gone.
            const auto& inventory = Hoardly::Instance().Inventory();
            auto it = inventory.find(itemId);
            return it == inventory.end() ? 0 : it->second.quantity;
          },
          {}, 0);
    }
  }
  AddOptionalButton(
      "RefreshOptionalContainer", [this] { RefreshOptionalContainer(); }, 0);
}

}  // namespace CorvellaGames::HoardlyModule
