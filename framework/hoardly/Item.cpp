/*
 * Makes catalogue items, prints them and converts them to and from JSON.
 */
#include "framework/hoardly/Item.h"

#include <nlohmann/json.hpp>

namespace CorvellaGames::HoardlyModule {

std::shared_ptr<Item> Item::Create(std::string id, std::string title, int32_t maxQuantity) {
  auto item = std::make_shared<Item>();
  item->id = std::move(id);
  item->title = std::move(title);
  item->maxQuantity = maxQuantity;
  return item;
}

std::string Item::ToString() const {
  // Goes through the virtual MaxQuantity(), so a subclass's cap is printed, while to_json writes
  // the plain field.
  return "Item id: " + id + "\nTitle: " + title + "\nMaxQuantity: " + std::to_string(MaxQuantity());
}

void from_json(const nlohmann::json& json, Item& item) {
  // Each absent key leaves its field as it was: {"title": "Gem"} read into a new Item gives
  // maxQuantity 0 and consumable false. A present title that is not a string makes get throw.
  if (auto it = json.find("id"); it != json.end()) item.id = it->get<std::string>();
  if (auto it = json.find("title"); it != json.end()) item.title = it->get<std::string>();
  if (auto it = json.find("consumable"); it != json.end()) item.consumable = it->get<bool>();
  if (auto it = json.find("maxQuantity"); it != json.end()) item.maxQuantity = it->get<int32_t>();
  if (auto it = json.find("creatingInstance"); it != json.end())
    item.creatingInstance = it->get<bool>();
}

void to_json(nlohmann::json& json, const Item& item) {
  json = {{"id", item.id},
          {"title", item.title},
          {"consumable", item.consumable},
          {"maxQuantity", item.maxQuantity},
          {"creatingInstance", item.creatingInstance}};
}

}  // namespace CorvellaGames::HoardlyModule
