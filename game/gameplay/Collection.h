// The collection data: one slot entry per album slot, shared by the hell and heaven albums
// (rows of 8). The default comes from the text resource "CollectionOrder/CollectionOrder".
// Plain values.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <vector>

struct SlotData {
  int price = 0;          // gold; 0 = no gold price
  bool rewarded = false;  // opens with a rewarded video
};

struct Collection {
  std::vector<SlotData> slots;

  // The resource "CollectionOrder/CollectionOrder"; absent, with an error naming the file,
  // when it is missing or malformed.
  static std::optional<Collection> LoadDefault();
};

void ReadRecord(const nlohmann::json& json, SlotData& record);
void ReadRecord(const nlohmann::json& json, Collection& record);
