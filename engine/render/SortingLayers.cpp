/*
 * One function-local State holds the layer names, and a layer's position in that list is its sort
 * index. SetOrder replaces the list and raises the generation, because an index cached earlier may
 * now point at another layer. IndexOf scans the list and falls back to Default.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/Log.h"

namespace engine::render {

namespace {
struct State {
  std::vector<std::string> order{"Default"};
  uint32_t generation = 1;
  std::set<std::string, std::less<>> warned;
};
State& GetState() {
  static State state;
  return state;
}
}  // namespace

void SortingLayers::SetOrder(const std::vector<std::string>& names) {
  State& s = GetState();
  s.order = names;
  if (std::find(s.order.begin(), s.order.end(), "Default") == s.order.end()) {
    s.order.insert(s.order.begin(), "Default");
  }
  ++s.generation;
}

const std::vector<std::string>& SortingLayers::Order() {
  return GetState().order;
}

int SortingLayers::IndexOf(std::string_view name) {
  State& s = GetState();
  for (size_t i = 0; i < s.order.size(); ++i) {
    if (s.order[i] == name) return static_cast<int>(i);
  }
  if (s.warned.insert(std::string(name)).second) {
    Log::Warning("Sorting layer \"" + std::string(name) + "\" is not defined; drawn as Default");
  }
  // Recurses only once, since SetOrder makes sure Default is in the list.
  return IndexOf("Default");
}

uint32_t SortingLayers::Generation() {
  return GetState().generation;
}

}  // namespace engine::render
