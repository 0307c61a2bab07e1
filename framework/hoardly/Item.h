// One item of the inventory's catalogue: its id, title and per-item cap (0 or less: no cap).
// Catalogue items are made from the inventory's settings asset or with Create, and kept for
// the run (shared by the catalogue and the inventory's entries). Plain data; main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace CorvellaGames::HoardlyModule {

class Item {
 public:
  virtual ~Item() = default;

  bool creatingInstance = false;  // kept from the asset; nothing reads it
  std::string id;
  std::string title;
  bool consumable = false;  // kept from the asset; nothing reads it
  int32_t maxQuantity = 0;

  const std::string& Id() const { return id; }
  const std::string& Title() const { return title; }
  virtual int32_t MaxQuantity() const { return maxQuantity; }

  static std::shared_ptr<Item> Create(std::string id, std::string title, int32_t maxQuantity);
  // "Item id: {0}\nTitle: {1}\nMaxQuantity: {2}".
  std::string ToString() const;
};

void from_json(const nlohmann::json& json, Item& item);
void to_json(nlohmann::json& json, const Item& item);

}  // namespace CorvellaGames::HoardlyModule
