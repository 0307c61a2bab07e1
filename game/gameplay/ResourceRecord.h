// Loads one JSON text resource as a record, for the level data's small single files. A missing
// or malformed file logs an error naming the file (and the key path) and gives absent.
// Any thread (the resources are read-only).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/resources/Resources.h"
#include "game/gameplay/DataReadError.h"

template <class T>
std::optional<T> LoadResourceRecord(std::string_view path, std::string* error = nullptr) {
  auto fail = [&](const std::string& problem) -> std::optional<T> {
    std::string line = std::string(path) + ": " + problem;
    engine::Log::Error("Level data: " + line);
    if (error) *error = problem;
    return std::nullopt;
  };
  std::optional<engine::TextAsset> text = engine::Resources::LoadText(path);
  if (!text) return fail("the resource is missing");
  try {
    return level_json::ParseRecord<T>(text->text);
  } catch (const DataReadError& e) {
    return fail(e.what());
  }
}
