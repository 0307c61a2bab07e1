// The SDK's inventory: how many of each catalogue item the player owns, capped per item, kept
// in the Vaulty store "hoardly" and announced by ItemAdded / ItemRemoved. On the first run it
// merges the settings' initial inventory (after the remote-settings module has reported, since
// that may overwrite it). Every query and change is refused (false, 0, nothing) until the
// module is Initialized.
// Main thread for everything but subscribing to the events (any thread). The module lives for
// the run; ResetForTests replays a launch.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/bridges/ResettableInstance.h"
#include "framework/core/Module.h"
#include "framework/hoardly/HoardlyConfig.h"
#include "framework/hoardly/IHoardlyDataStore.h"
#include "framework/hoardly/InventoryEntry.h"
#include "framework/logging/ILog.h"
#include "framework/utilities/CallbackList.h"
#include "framework/vaulty/Vaulty.h"

namespace CorvellaGames::HoardlyModule {

class HoardlyDebugger;

// (itemId, quantity); handlers run synchronously on the caller's thread, after the change.
using InventoryEventDelegate = Kitsmith::Utilities::Callback<std::string, int32_t>;
using InventoryEvent = Kitsmith::Utilities::CallbackList<std::string, int32_t>;

class Hoardly : public Kitsmith::Module<Hoardly, HoardlyConfig, HoardlyDebugger> {
 public:
  static constexpr const char* DefaultVaultyID = "hoardly";
  static constexpr const char* InventoryKey = "inventory";
  static constexpr const char* SlotsKey = "inventorySlots";

  using Module::Initialize;
  static Hoardly& Instance() { return Kitsmith::ResettableInstance<Hoardly>::Get(); }
  // Tests: a fresh module (empty inventory, the default store), as at a new launch.
  static void ResetForTests();

  CorvellaGames::Utilities::ILog& Logger() override;

  // Start-up hook before the first scene: the debug page, and Initialize() when the asset says
  // AutoInitialize.
  static void Inject();

  // Starts the module with the given store (null: the default store).
  static void Initialize(IHoardlyDataStore* dataStore);

  static bool HasItem(const std::string& itemId);
  static int32_t GetOwnedQuantity(const std::string& itemId);
  static bool IsMaxCapacity(const std::string& itemId);
  static void AddItem(const std::string& itemId, int32_t quantity);
  static void RemoveItem(const std::string& itemId, int32_t quantity);
  static void SetOwnedQuantity(const std::string& itemId, int32_t quantity);
  // The inventory's entries in id order; empty when the module is not ready at the first step.
  static std::vector<ItemEntry> GetEntries();
  // Writes the inventory into the store (and saves it when AutoSave is off).
  static void Save();

  static InventoryEvent& ItemAdded();
  static InventoryEvent& ItemRemoved();

  // The in-memory inventory (id order); empty before the load.
  const std::map<std::string, ItemEntry>& Inventory() const { return inventory_; }
  // Whether the inventory was loaded (the debug page shows rows only then).
  bool HasInventory() const { return loaded_; }

 protected:
  void Initialize(SetResult setResult) override;

 private:
  friend class Kitsmith::ResettableInstance<Hoardly>;
  Hoardly() = default;

  void MergeInitialInventory(InventoryPayload& payload);
  void Load(const InventoryPayload& payload);
  void Finish(SetResult setResult);
  void OnError(VaultyModule::VaultyError error);
  void SaveNow();

  IHoardlyDataStore* dataStore_ = nullptr;
  std::unique_ptr<VaultyModule::Vaulty> inventoryVaulty_;
  std::map<std::string, ItemEntry> inventory_;
  bool loaded_ = false;
  Kitsmith::Utilities::Connection saveConnection_;
};

// The catalogue, in id order, filled at start-up from the settings asset.
class ItemDatabase {
 public:
  // Start-up hook before the first scene: loads the items of HoardlyConfig.
  static void Inject();
  static const std::vector<std::shared_ptr<Item>>& GetItems();
  static std::vector<std::shared_ptr<Item>> Filter(
      const std::function<bool(const Item&)>& predicate = {});
  template <class T>
  static std::vector<std::shared_ptr<T>> Filter(
      const std::function<bool(const T&)>& predicate = {}) {
    std::vector<std::shared_ptr<T>> out;
    for (const auto& item : GetItems()) {
      auto typed = std::dynamic_pointer_cast<T>(item);
      if (typed && (!predicate || predicate(*typed))) out.push_back(std::move(typed));
    }
    return out;
  }
  // The item with that id as a T; null when unknown, and null with an error line when the item
  // is of another type.
  template <class T>
  static std::shared_ptr<T> Find(const std::string& id) {
    for (const auto& item : GetItems()) {
      if (item->Id() != id) continue;
      auto typed = std::dynamic_pointer_cast<T>(item);
      if (!typed) LogInvalidCast(id);
      return typed;
    }
    return nullptr;
  }
  // Tests: forget the loaded items.
  static void ResetForTests();

 private:
  static void LogInvalidCast(const std::string& id);
};

}  // namespace CorvellaGames::HoardlyModule
