// The ordered list of sorting layers: what is drawn on a later layer covers what is drawn on an
// earlier one. "Default" exists from the start; the game sets its own order once at start-up.
// An unknown name sorts as "Default" (warned once per name). Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

class SortingLayers {
 public:
  // Replaces the order. "Default" is kept (first, unless the list places it).
  static void SetOrder(const std::vector<std::string>& names);
  static const std::vector<std::string>& Order();
  // Position of the layer in the order; unknown names give Default's position.
  static int IndexOf(std::string_view name);
  // Grows with every SetOrder so cached indices know when to look again.
  static uint32_t Generation();
};

}  // namespace engine::render
