// One frame's list of drawables, sorted and drawn in the renderer's order (see Renderable.h).
// The renderer fills it from the scene each frame; tests and benchmarks may fill it by hand.
// Holds raw pointers for the duration of one frame only. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Geometry.h"
#include "engine/render/Renderable.h"

namespace engine::render {

struct RenderItem {
  Renderable* renderable = nullptr;
  Affine2 world;                // the object's local-to-world (or local-to-screen) matrix
  float alpha = 1.0f;           // fading from above the object
  uint32_t hierarchyIndex = 0;  // depth-first position in the scene
  int layer = 0;
  int order = 0;
  bool overlay = false;
};

class RenderQueue {
 public:
  void Clear() { items_.clear(); }
  void Add(Renderable& renderable, const Affine2& world, uint32_t hierarchyIndex,
           float alpha = 1.0f);
  // Overlays last, then layer, order and hierarchy; equal keys keep the order they were added.
  void Sort();
  // Draws every item: world items through worldToScreen, screen items directly.
  void Draw(RenderContext& context, const Affine2& worldToScreen) const;
  const std::vector<RenderItem>& Items() const { return items_; }
  size_t Size() const { return items_.size(); }

 private:
  std::vector<RenderItem> items_;
};

}  // namespace engine::render
